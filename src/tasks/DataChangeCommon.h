#pragma once

#include <QByteArray>
#include <functional>
#include <initializer_list>
#include <optional>

// What packing and unpacking share: random texts, hexadecimal conversion,
// byte and bit reversal and wiping.
class DataChangeCommon {
 public:
  static QByteArray innerFileName();
  // Each character drawn uniformly and independently from `alphabet`, from
  // the system's cryptographic random source.
  static QByteArray randomStringWithLength(int length, const QByteArray& alphabet);
  // Letters and digits.
  static QByteArray randomStringWithLength(int length);
  static QByteArray randomHexStringWithLength(int length);
  static QByteArray randomBytes(int length);
  // Bytes from hexadecimal digits taken two at a time; an odd last digit
  // gives a byte of its own.
  static QByteArray dataFromHexString(const QByteArray& hex);
  // Two upper-case digits per byte.
  static QByteArray hexStringFromData(const QByteArray& data);
  // Reverses the byte order in place; the temporary copy is wiped.
  static void revertData(QByteArray& data);
  // Bit 0 becomes bit 7.
  static unsigned char reverseChar(unsigned char byte);
  static void appendToData(QByteArray& target, qsizetype location, qsizetype length, const QByteArray& source);
  using Layer = std::function<std::optional<QByteArray>(const QByteArray&)>;
  // Passes the data through each layer in turn, wiping every intermediate
  // buffer once the next one exists; none as soon as a layer answers none.
  static std::optional<QByteArray> throughLayers(const QByteArray& data, std::initializer_list<Layer> layers);
  // Overwrites the bytes with zeros (the buffer's own, never a shared copy).
  static void wipe(QByteArray& data);
};
