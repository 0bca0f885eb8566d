/*
 * Turns byte counts into short texts and finds free names for copied files. The Dot1 texts and the
 * main size text share one path: threeDigitsWithDecimalUnit scales by 1000 and threeDigitText
 * picks the digits. The Dot0, megabyte and 1024-based texts scale and round by themselves.
 */
#include "foundation/Geometrics.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>

#include "files/FileStatus.h"
#include "files/NumberedName.h"
#include "runtime/PathBytes.h"

namespace Geometrics {
namespace {

constexpr double kDecimalUnit = 1000.0;
constexpr double kBinaryUnit = 1024.0;

// Unit names of the decimal styles; never translated.
constexpr std::array<const char*, 6> kDecimalUnits = {"B", "KB", "MB", "GB", "TB", "PB"};

// A value in [1, 1000) with three digits at most: 2, 1 or 0 decimals below
// 10, below 100 and from 100, trailing zeros and a trailing point removed.
// A value that rounds up keeps its unit ("1000").
QString threeDigitText(double value) {
  // The decimals follow from the value before rounding: 9.999 gets two, becomes "10.00" and is
  // trimmed to "10".
  const int decimals = value < 10 ? 2 : (value < 100 ? 1 : 0);
  QString text = QString::number(value, 'f', decimals);
  // Without a point the zeros are integer digits, and trimming would turn "100" into "1".
  if (text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  return text;
}

// Bytes divided by 1000 at least once and then while at least 1000; the
// suffix names the number of divisions (none after six).
QString threeDigitsWithDecimalUnit(quint64 bytes) {
  // Callers pass at least 1000 bytes, so the value starts at 1 or more. For 1234567 it is
  // 1234.567, then 1.234567 after a second division, which gives "1.23 MB".
  double value = static_cast<double>(bytes) / kDecimalUnit;
  size_t divisions = 1;
  while (value >= kDecimalUnit) {
    value /= kDecimalUnit;
    ++divisions;
  }
  QString text = threeDigitText(value);
  if (divisions < kDecimalUnits.size()) {
    text += QLatin1Char(' ') + QLatin1String(kDecimalUnits[divisions]);
  }
  return text;
}

QString plainBytes(quint64 bytes) { return QString::asprintf("%llu B", static_cast<unsigned long long>(bytes)); }

}  // namespace

QString formatMemoryStringDot0(quint64 bytes) {
  if (bytes == 0) return QStringLiteral("Zero Bytes");
  if (bytes < 1000) return plainBytes(bytes);
  double value = static_cast<double>(bytes);
  size_t unit = 0;
  // Stopping at the last unit keeps the index inside the table, so 10^18 bytes read "1000 PB".
  while (value >= kDecimalUnit && unit + 1 < kDecimalUnits.size()) {
    value /= kDecimalUnit;
    ++unit;
  }
  const double fraction = value - std::floor(value);
  // Below 10 the decimal appears unless it would round to .0: 1.5 MB keeps it, while 1.04 MB reads
  // "1 MB" and 1.96 MB reads "2 MB".
  const bool showDecimal = fraction >= 0.05 && fraction < 0.95 && value < 10;
  return QString::asprintf(showDecimal ? "%1.1f %s" : "%1.0f %s", value, kDecimalUnits[unit]);
}

QString formatMemoryStringDot1(quint64 bytes) {
  if (bytes == 0) return QStringLiteral("Zero bytes");
  if (bytes < 1000) return plainBytes(bytes);
  return threeDigitsWithDecimalUnit(bytes);
}

QString formatMemoryStringDot1With3DigitsExactly(quint64 bytes) {
  if (bytes < 1000) return plainBytes(bytes);
  return threeDigitsWithDecimalUnit(bytes);
}

QString convertToStringFromFileSize(quint64 bytes) { return formatMemoryStringDot1(bytes); }

QString convertToStringFromFileSizeSpecial(quint64 bytes) {
  const QString text = formatMemoryStringDot1(bytes);
  const QStringList atPoint = text.split('.');
  // "12.3 MB" splits into "12" and "3 MB" and goes on; "1.23 MB" has one integer digit and "123
  // MB" has no point, so both return unchanged.
  if (atPoint.size() != 2 || atPoint[0].size() < 2) return text;
  const QStringList decimalAndUnit = atPoint[1].split(' ');
  if (decimalAndUnit.size() != 2) return text;
  return atPoint[0] + QLatin1Char(' ') + decimalAndUnit[1];
}

QString convertToStringFromFileSizeOnlyMB(quint64 bytes) {
  const double megabytes = static_cast<double>(bytes) / 1.0e6;
  if (megabytes > 1000) {
    // 12345678901 bytes are 12345 whole megabytes, split into 12 and 345. The "%.3lld" pads the
    // second group with zeros, so 2005 MB reads "2 005 MB".
    const auto wholeMegabytes = static_cast<long long>(megabytes);
    return QString::asprintf("%.0f %.3lld MB", std::floor(megabytes / 1000), wholeMegabytes % 1000);
  }
  // The limits are strict, so exactly 1000000 bytes fall through and read "1000 KB".
  if (megabytes > 1) return QString::asprintf("%0.1f MB", megabytes);
  const double kilobytes = megabytes * 1000;
  if (kilobytes > 1) return QString::asprintf("%0.f KB", kilobytes);
  return QString::asprintf("%0.f B", kilobytes * 1000);
}

// A variant that does not convert to a number yields 0 and so reads "Zero Bytes".
QString formatMemoryStringDot0NSnum(const QVariant& number) { return formatMemoryStringDot0(number.toULongLong()); }

QString formatMemoryStringDot1NSnum(const QVariant& number) { return formatMemoryStringDot1(number.toULongLong()); }

QString ramMemoryStringFromSize(qint64 bytes) {
  // Negative sizes also end here, so -5 reads "-5 bytes".
  if (bytes <= 999) return QString::asprintf("%lli bytes", static_cast<long long>(bytes));
  static constexpr std::array<const char*, 4> kUnits = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / kBinaryUnit;
  size_t unit = 0;
  // The unit changes at 1000 although the divisor is 1024, which avoids four-digit numbers below
  // the TB range: 1000 KB becomes "0.98 MB".
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= kBinaryUnit;
    ++unit;
  }
  const char* format = value < 10 ? "%1.2f %s" : (value < 100 ? "%1.1f %s" : "%1.0f %s");
  return QString::asprintf(format, value, kUnits[unit]);
}

QString nonBreakingSpace() { return QString(QChar(0x00A0)); }

QString getNameForCopiedFile(const QString& fileName, const QString& folder) {
  const QByteArray folderBytes = QFile::encodeName(folder);
  // Names are compared as file-system bytes, joined to the folder's bytes. Nothing is created
  // here, so the chosen name stays unreserved until the caller makes the item.
  const auto taken = [&](const QByteArray& name) { return FileStatus::exists(PathBytes::joined(folderBytes, name)); };
  return QFile::decodeName(NumberedName::firstFree(QFile::encodeName(fileName), false, 2, taken));
}

}  // namespace Geometrics
