#pragma once

#include <QByteArray>
#include <optional>

// The password container of the protected resource format: the header
// (version, options, key salt, HMAC salt, IV), the AES-256-CBC text and the
// HMAC-SHA256 of both. Keys, derived from the password, are wiped after use.
class ProtectorCrypto {
 public:
  // `header` must hold the version, options, salts and IV already.
  static std::optional<QByteArray> seal(const QByteArray& header, const QByteArray& plain, const QByteArray& password);
  // None for a container that is short, of another version or options, whose
  // HMAC does not match (checked before anything is decrypted), or that
  // does not decrypt.
  static std::optional<QByteArray> open(const QByteArray& container, const QByteArray& password);
};
