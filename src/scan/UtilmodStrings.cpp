/*
 * Turns byte counts and modification dates into values for display. The three size functions share
 * one formatter and differ only in the decimals and in the wording of small counts. The date
 * functions share one reading of the file's attributes, and those given text encode the path to
 * bytes first.
 */
#include "scan/UtilmodStrings.h"

#include <QFile>
#include <array>

#include "scan/FileSystemItemAttributes.h"

namespace {

constexpr std::array<const char*, 4> kUnits = {"KB", "MB", "GB", "TB"};

enum class Precision {
  adaptive,
  twoDecimals,
  noDecimals
};

// `smallFormat` must take exactly one long long. Negative counts also end in that branch, whatever
// their size.
QString formatBytes(qint64 bytes, Precision precision, const char* zero, const char* smallFormat) {
  if (bytes == 0) return QString::fromLatin1(zero);
  if (bytes <= 999) return QString::asprintf(smallFormat, static_cast<long long>(bytes));
  double value = static_cast<double>(bytes) / 1000.0;
  size_t unit = 0;
  while (value >= 1000.0 && unit + 1 < kUnits.size()) {
    value /= 1000.0;
    ++unit;
  }
  int decimals = precision == Precision::twoDecimals ? 2 : 0;
  // The decimals are chosen before rounding, so 99,960 bytes is 99.96, gets one decimal and reads
  // "100.0 KB".
  if (precision == Precision::adaptive) decimals = value < 10.0 ? 2 : value < 100.0 ? 1
                                                                                    : 0;
  return QString::asprintf("%1.*f %s", decimals, value, kUnits[unit]);
}

QDateTime modificationDate(const QByteArray& path) {
  if (path.isEmpty()) return {};
  return FileSystemItemAttributes::fromPath(path).fileModificationDate();
}

}  // namespace

namespace UtilmodStrings {

QString stringFromFileSizeShort1(qint64 bytes) {
  return formatBytes(bytes, Precision::adaptive, "Zero KB", "%lli bytes");
}

QString stringFromFileSize(qint64 bytes) {
  return formatBytes(bytes, Precision::twoDecimals, "Zero KB", "%lli Bytes");
}

QString stringFromFileSizeShort(qint64 bytes) {
  return formatBytes(bytes, Precision::noDecimals, "Zero KB", "%lli bytes");
}

QString stringModifiedDateOfFilePath(const QByteArray& path, QLocale::FormatType dateStyle) {
  const QDateTime date = modificationDate(path);
  if (!date.isValid()) return QStringLiteral("");
  // The change to local time comes before the time is cut off, since near midnight the day can
  // differ from the stored one.
  return QLocale().toString(date.toLocalTime().date(), dateStyle);
}

QString stringModifiedDateOfFilePath(const QString& path, QLocale::FormatType dateStyle) {
  return stringModifiedDateOfFilePath(QFile::encodeName(path), dateStyle);
}

double getModIntervalForPath(const QByteArray& path, const QDateTime& now) {
  const QDateTime date = modificationDate(path);
  if (!date.isValid()) return 0.0;
  // Fractions are kept (2,500 ms gives 2.5), and a date later than `now` gives a negative value.
  return static_cast<double>(date.msecsTo(now)) / 1000.0;
}

double getModIntervalForPath(const QString& path, const QDateTime& now) {
  return getModIntervalForPath(QFile::encodeName(path), now);
}

}  // namespace UtilmodStrings
