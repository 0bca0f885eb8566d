/*
 * Packs data in memory by zipping it, shuffling the archive, sealing it under a random password,
 * then zipping and shuffling once more. The password travels inside the result, its bytes
 * scattered through the head of the sealed container, so unpacking needs no outside key. The
 * positions, lane order and sizes come from ProtectorFormat, which DataDecompressor reads too, so
 * a change to a step here needs its inverse there.
 */
#include "tasks/DataCompressor.h"

#include <zip.h>

#include <vector>

#include "tasks/DataChangeCommon.h"
#include "tasks/ProtectorCrypto.h"
#include "tasks/ProtectorFormat.h"

namespace {
// Reads the whole of an archive that zip_close has written into `archive`.
std::optional<QByteArray> archiveBytes(zip_source_t* archive) {
  if (zip_source_open(archive) < 0) return std::nullopt;
  std::optional<QByteArray> bytes;
  if (zip_source_seek(archive, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(archive);
    QByteArray read(size > 0 ? size : 0, '\0');
    // An empty archive, a failed seek or a short read leaves `bytes` unset, and the caller gets
    // none.
    if (size > 0 && zip_source_seek(archive, 0, SEEK_SET) == 0 && zip_source_read(archive, read.data(), zip_uint64_t(size)) == size)
      bytes = read;
  }
  zip_source_close(archive);
  return bytes;
}

// The container bytes with the password bytes placed among the first of
// them (or in front of a container too short to hold them).
QByteArray embeddedPassword(const QByteArray& container, const QByteArray& passwordBytes) {
  using namespace ProtectorFormat;
  // The result is kPasswordBytes longer than the container. The unpacker therefore recognises this
  // short form by a stored size below kHeadRegionSize plus kPasswordBytes, and the two tests must
  // stay in step.
  if (size_t(container.size()) < kHeadRegionSize) return passwordBytes + container;
  QByteArray stored(qsizetype(kHeadRegionSize), '\0');
  std::vector<bool> taken(kHeadRegionSize, false);
  for (size_t index = 0; index < kPasswordBytes; ++index) {
    stored[qsizetype(kPasswordPositions[index])] = passwordBytes[qsizetype(index)];
    taken[kPasswordPositions[index]] = true;
  }
  // Container bytes fill the free positions in their original order. `next` then marks the first
  // byte not yet placed, where the unchanged tail begins.
  qsizetype next = 0;
  for (size_t position = 0; position < kHeadRegionSize; ++position)
    if (!taken[position]) stored[qsizetype(position)] = container[next++];
  stored.append(container.constData() + next, container.size() - next);
  return stored;
}
}  // namespace

std::optional<QByteArray> DataCompressor::zippedData(const QByteArray& data) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* writer = archive ? zip_open_from_source(archive, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (!writer) {
    // A failed open does not take over the source, so it has to be freed here.
    if (archive) zip_source_free(archive);
    return std::nullopt;
  }
  zip_source_keep(archive);  // the bytes are read after the writer is gone
  // The final 0 tells libzip not to free the buffer. It reads `data` in place when the archive is
  // closed, so `data` must stay alive and unchanged until zip_close.
  zip_source_t* entry = zip_source_buffer(writer, data.constData(), zip_uint64_t(data.size()), 0);
  bool added = entry && zip_file_add(writer, ProtectorFormat::kInnerFileName, entry, ZIP_FL_ENC_UTF_8) >= 0;
  // The archive takes over the entry only when the add succeeds.
  if (!added && entry) zip_source_free(entry);
  // zip_close does the actual writing and leaves the writer open when it fails, so it must be
  // discarded. The free that follows drops the extra reference taken above.
  if (!added || zip_close(writer) < 0) {
    zip_discard(writer);
    zip_source_free(archive);
    return std::nullopt;
  }
  std::optional<QByteArray> bytes = archiveBytes(archive);
  zip_source_free(archive);
  return bytes;
}

QByteArray DataCompressor::shakeZipData(const QByteArray& zip) {
  using namespace ProtectorFormat;
  if (zip.size() <= qsizetype(kZipSignature.size())) return {};
  std::array<QByteArray, kLaneCount> lanes;
  const qsizetype count = zip.size() - qsizetype(kZipSignature.size());
  // Positions count from the first byte after the signature. Byte p goes to lane p % kLaneCount,
  // at index p / kLaneCount, which is how the unpacker finds it again.
  for (qsizetype position = 0; position < count; ++position) {
    unsigned char byte = static_cast<unsigned char>(zip[position + qsizetype(kZipSignature.size())]);
    if (position % qsizetype(kBitReversalStep) == 0) byte = DataChangeCommon::reverseChar(byte);
    lanes[size_t(position) % kLaneCount].append(char(byte));
  }
  QByteArray stored;
  stored.reserve(count);
  // Lanes are stored one after another in kLaneOrder, some of them back to front. No lengths are
  // written, since the unpacker works them out from the total size.
  for (size_t lane : kLaneOrder) {
    if (kReversedLanes[lane]) DataChangeCommon::revertData(lanes[lane]);
    stored.append(lanes[lane]);
    DataChangeCommon::wipe(lanes[lane]);
  }
  return stored;
}

std::optional<QByteArray> DataCompressor::encodeData(const QByteArray& data) {
  using namespace ProtectorFormat;
  // The digits must be upper case. Only the raw bytes are stored, and decodeData rebuilds the text
  // with hexStringFromData: "A3" is stored as 0xA3 and comes back as "A3", whereas "a3" would come
  // back changed.
  QByteArray password = DataChangeCommon::randomHexStringWithLength(int(kPasswordLength));
  QByteArray header;
  // The order is version, options, two separately drawn salts, then the IV. Fresh random values on
  // each call make the same data pack differently every time.
  header.append(char(kContainerVersion));
  header.append(char(kContainerOptions));
  header.append(DataChangeCommon::randomBytes(int(kSaltSize)));
  header.append(DataChangeCommon::randomBytes(int(kSaltSize)));
  header.append(DataChangeCommon::randomBytes(int(kIvSize)));
  std::optional<QByteArray> container = ProtectorCrypto::seal(header, data, password);
  QByteArray passwordBytes = DataChangeCommon::dataFromHexString(password);
  DataChangeCommon::wipe(password);
  if (!container) return std::nullopt;
  QByteArray stored = embeddedPassword(*container, passwordBytes);
  DataChangeCommon::wipe(passwordBytes);
  DataChangeCommon::wipe(*container);
  return stored;
}

std::optional<QByteArray> DataCompressor::compressData(const QByteArray& data) {
  auto shake = [](const QByteArray& zip) -> std::optional<QByteArray> { return shakeZipData(zip); };
  // decompressData undoes these five steps in the opposite order, so the two lists must change
  // together.
  return DataChangeCommon::throughLayers(data, {&zippedData, shake, &encodeData, &zippedData, shake});
}
