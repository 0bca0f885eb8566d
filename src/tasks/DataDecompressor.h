#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Unpacks a resource packed by DataCompressor: shuffle, zip, password
// container, shuffle, zip, each taken off in turn. Every step answers none
// when it fails, and so does the whole.
class DataDecompressor {
 public:
  static std::optional<QByteArray> decompressData(const QByteArray& data);
  // Unpacks a Qt resource and answers it only when its SHA-256 is
  // `expectedSha256` (lower-case hexadecimal), the hash compiled in when it
  // was packed.
  static std::optional<QByteArray> decompressResource(const QString& resourcePath, const QByteArray& expectedSha256);
  // The content of entry "_" of a zip archive, read in memory.
  static std::optional<QByteArray> unzippedData(const QByteArray& zip);
  // The zip archive rebuilt from its shuffled form, signature first.
  static QByteArray unshakeZipData(const QByteArray& stored);
  // The content of a container with its password stored among its bytes;
  // none for fewer than 16 bytes.
  static std::optional<QByteArray> decodeData(const QByteArray& stored);
  static QByteArray dataFromData(const QByteArray& data, qsizetype location, qsizetype length);
};
