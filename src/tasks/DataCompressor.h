#pragma once

#include <QByteArray>
#include <optional>

// Packs data into the protected resource form: zip, shuffle, password
// container, zip, shuffle. Only the build's packer uses it; the application
// unpacks with DataDecompressor.
class DataCompressor {
 public:
  static std::optional<QByteArray> compressData(const QByteArray& data);
  // A zip archive, made in memory, whose one entry "_" holds the data.
  static std::optional<QByteArray> zippedData(const QByteArray& data);
  // A zip archive without its 4-byte signature, the rest dealt into lanes.
  // Four bytes or fewer give an empty result.
  static QByteArray shakeZipData(const QByteArray& zip);
  // The data encrypted under a fresh random password, whose bytes are stored
  // with the container.
  static std::optional<QByteArray> encodeData(const QByteArray& data);
};
