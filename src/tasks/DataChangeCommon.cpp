/*
 * Supplies the byte-level helpers that DataCompressor and DataDecompressor are built from.
 * throughLayers drives both directions: it feeds data through a list of steps and stops at the
 * first that fails. wipe is used by the other helpers to clear temporary buffers, and treats a
 * shared buffer differently from one it owns alone. There is no shared state.
 */
#include "tasks/DataChangeCommon.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "tasks/ProtectorFormat.h"

QByteArray DataChangeCommon::innerFileName() { return ProtectorFormat::kInnerFileName; }

QByteArray DataChangeCommon::randomBytes(int length) {
  QByteArray bytes(length, '\0');
  // The process ends here if the random source fails, so callers never receive the zero-filled
  // buffer as if it were random.
  if (length > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), length) != 1) qFatal("no random bytes");
  return bytes;
}

QByteArray DataChangeCommon::randomStringWithLength(int length, const QByteArray& alphabet) {
  QByteArray text;
  if (alphabet.isEmpty()) return text;
  // Draws above the largest multiple of the alphabet's size are thrown away,
  // so that every character is equally likely.
  const int limit = 256 - 256 % int(alphabet.size());
  // With 62 characters the limit is 248, so draws 248 to 255 are dropped; with 16 it is 256 and
  // none are. Because draws can be dropped, one round may fall short and the loop draws again. The
  // alphabet must hold no more than 256 characters, as one byte picks each.
  while (text.size() < length) {
    QByteArray draws = randomBytes(length);
    for (char draw : draws) {
      const int value = static_cast<unsigned char>(draw);
      if (value < limit && text.size() < length) text.append(alphabet[value % alphabet.size()]);
    }
    wipe(draws);
  }
  return text;
}

QByteArray DataChangeCommon::randomStringWithLength(int length) {
  return randomStringWithLength(length, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

QByteArray DataChangeCommon::randomHexStringWithLength(int length) {
  return randomStringWithLength(length, "0123456789ABCDEF");
}

QByteArray DataChangeCommon::dataFromHexString(const QByteArray& hex) {
  QByteArray data;
  // "4F2" gives the bytes 0x4F and 0x02. A pair that is not hexadecimal gives a zero byte and no
  // error.
  for (qsizetype index = 0; index < hex.size(); index += 2) data.append(char(hex.mid(index, 2).toUInt(nullptr, 16)));
  return data;
}

QByteArray DataChangeCommon::hexStringFromData(const QByteArray& data) { return data.toHex().toUpper(); }

void DataChangeCommon::revertData(QByteArray& data) {
  // Built from the raw pointer, the copy has bytes of its own, so wipe overwrites them.
  QByteArray copy(data.constData(), data.size());
  for (qsizetype index = 0; index < data.size(); ++index) data[index] = copy[data.size() - 1 - index];
  wipe(copy);
}

unsigned char DataChangeCommon::reverseChar(unsigned char byte) {
  unsigned char reversed = 0;
  // 0x06 has bits 1 and 2 set and becomes 0x60, with bits 6 and 5. Applying it twice gives the
  // original byte, so packing and unpacking can share it.
  for (int bit = 0; bit < 8; ++bit)
    if (byte & (1u << bit)) reversed |= static_cast<unsigned char>(1u << (7 - bit));
  return reversed;
}

// A range running past the end is cut short: location 3 and length 5 on a 6-byte source append
// bytes 3, 4 and 5. The location must not be negative.
void DataChangeCommon::appendToData(QByteArray& target, qsizetype location, qsizetype length, const QByteArray& source) {
  for (qsizetype index = location; index < location + length && index < source.size(); ++index)
    target.append(source[index]);
}

void DataChangeCommon::wipe(QByteArray& data) {
  // Calling data() on a shared buffer would first make a private copy, and only that copy would be
  // cleared.
  if (!data.isEmpty() && !data.isDetached()) {
    // Another holder shares the bytes: let it keep them, drop ours.
    data = QByteArray();
    return;
  }
  // OPENSSL_cleanse is used because a compiler may remove a plain memset on memory that is not
  // read again.
  if (!data.isEmpty()) OPENSSL_cleanse(data.data(), size_t(data.size()));
}

std::optional<QByteArray> DataChangeCommon::throughLayers(const QByteArray& data, std::initializer_list<Layer> layers) {
  std::optional<QByteArray> current = data;
  bool first = true;
  for (const Layer& layer : layers) {
    std::optional<QByteArray> next = layer(*current);
    // The caller's own data is left alone.
    if (!first) wipe(*current);
    first = false;
    // Checked after the wipe, so a failing layer leaves no intermediate buffer behind either.
    if (!next) return std::nullopt;
    current = std::move(next);
  }
  return current;
}
