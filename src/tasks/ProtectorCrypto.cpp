/*
 * Seals bytes under a password and opens them again. Both directions derive two keys from the one
 * password, each with its own salt read out of the header, so the encryption key and the HMAC key
 * differ. Sealing encrypts first and then signs header and text together; opening runs the other
 * way, checking size, version and HMAC before it derives the encryption key. Each step that fails
 * ends the call with no value.
 */
#include "tasks/ProtectorCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>

#include "tasks/DataChangeCommon.h"
#include "tasks/ProtectorFormat.h"

namespace {
using namespace ProtectorFormat;

// A derived key that wipes itself.
struct ProtectorKey {
  std::array<unsigned char, kKeySize> bytes{};
  // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to die. As
  // a destructor it also covers the early returns.
  ~ProtectorKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Reads exactly kSaltSize bytes at `salt`, which points into a header and has no terminator. On
// false the key must not be used.
bool deriveKey(const QByteArray& password, const char* salt, ProtectorKey& key) {
  return PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt),
                                int(kSaltSize), kKeyDerivationRounds, int(kKeySize), key.bytes.data()) == 1;
}

std::optional<QByteArray> hmacOf(const ProtectorKey& key, const char* data, qsizetype length) {
  QByteArray mac(qsizetype(kHmacSize), '\0');
  unsigned int macLength = 0;
  if (!HMAC(EVP_sha256(), key.bytes.data(), int(kKeySize), reinterpret_cast<const unsigned char*>(data), size_t(length),
            reinterpret_cast<unsigned char*>(mac.data()), &macLength) ||
      macLength != kHmacSize)
    return std::nullopt;
  return mac;
}

// AES-256-CBC with standard padding, either way.
std::optional<QByteArray> cipher(bool encrypt, const ProtectorKey& key, const char* iv, const char* data, qsizetype length) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(),
                                    reinterpret_cast<const unsigned char*>(iv), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, so one extra block is always enough: 20 bytes encrypt to 32, and
  // 16 also to 32.
  QByteArray out(length + 16, '\0');
  int written = 0;
  int last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(data), int(length)) != 1 ||
      EVP_CipherFinal_ex(context.get(), target + written, &last) != 1) {
    // When decrypting, the buffer may already hold plain text by the time the final padding check
    // fails.
    DataChangeCommon::wipe(out);
    return std::nullopt;
  }
  out.truncate(written + last);
  return out;
}

// These three return pointers into `header` without a bounds check, so callers test the size
// first. With 8-byte salts the offsets are 2, 10 and 18, and the text starts at 34.
const char* keySaltOf(const QByteArray& header) { return header.constData() + 2; }
const char* hmacSaltOf(const QByteArray& header) { return header.constData() + 2 + kSaltSize; }
const char* ivOf(const QByteArray& header) { return header.constData() + 2 + 2 * kSaltSize; }
}  // namespace

std::optional<QByteArray> ProtectorCrypto::seal(const QByteArray& header, const QByteArray& plain, const QByteArray& password) {
  ProtectorKey encryptionKey;
  ProtectorKey hmacKey;
  // The size test has to stay first, since the salt helpers read at fixed offsets.
  if (size_t(header.size()) != kHeaderSize || !deriveKey(password, keySaltOf(header), encryptionKey) ||
      !deriveKey(password, hmacSaltOf(header), hmacKey))
    return std::nullopt;
  std::optional<QByteArray> text = cipher(true, encryptionKey, ivOf(header), plain.constData(), plain.size());
  if (!text) return std::nullopt;
  QByteArray container = header + *text;
  std::optional<QByteArray> mac = hmacOf(hmacKey, container.constData(), container.size());
  if (!mac) return std::nullopt;
  return container + *mac;
}

std::optional<QByteArray> ProtectorCrypto::open(const QByteArray& container, const QByteArray& password) {
  // At least one block of text: padding makes even empty data one block.
  if (size_t(container.size()) < kHeaderSize + 16 + kHmacSize) return std::nullopt;
  if (quint8(container[0]) != kContainerVersion || quint8(container[1]) != kContainerOptions) return std::nullopt;
  ProtectorKey hmacKey;
  // The signed part is everything before the final 32 bytes, header included, so a changed salt or
  // IV fails the check as well.
  const qsizetype signedLength = container.size() - qsizetype(kHmacSize);
  if (!deriveKey(password, hmacSaltOf(container), hmacKey)) return std::nullopt;
  std::optional<QByteArray> mac = hmacOf(hmacKey, container.constData(), signedLength);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, unlike memcmp.
  if (!mac || CRYPTO_memcmp(mac->constData(), container.constData() + signedLength, kHmacSize) != 0)
    return std::nullopt;
  ProtectorKey encryptionKey;
  if (!deriveKey(password, keySaltOf(container), encryptionKey)) return std::nullopt;
  std::optional<QByteArray> plain = cipher(false, encryptionKey, ivOf(container), container.constData() + kHeaderSize,
                                           signedLength - qsizetype(kHeaderSize));
  // An empty result means nothing was packed; the format never packs nothing.
  if (plain && plain->isEmpty()) return std::nullopt;
  return plain;
}
