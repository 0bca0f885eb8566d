#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// The value texts the diagram's hover panel shows (decimal units,
// 1 KB = 1000 bytes, numbers always written with a point).
namespace UtilmodStrings {

// The compact byte count: "Zero KB", "%lli bytes" up to 999, then KB, MB,
// GB or TB with two decimals below 10, one below 100 and none from 100
// ("10.00 KB" for 9,999 bytes, "1000 KB" for 999,999). TB is the last unit.
QString stringFromFileSizeShort1(qint64 bytes);
// The same steps with two decimals in every unit and "%lli Bytes" below 1000.
QString stringFromFileSize(qint64 bytes);
// The same steps with no decimals and "%lli bytes" below 1000.
QString stringFromFileSizeShort(qint64 bytes);

// The modification date of the item at `path` (not following a final link)
// in the given date format of the default locale, without the time; "" when
// the path is empty or the date cannot be read.
// Give the path as the file system's bytes (a node's fullPath()): a name
// that is not UTF-8 does not survive the way through text.
QString stringModifiedDateOfFilePath(const QByteArray& path, QLocale::FormatType dateStyle);
QString stringModifiedDateOfFilePath(const QString& path, QLocale::FormatType dateStyle);
// Seconds from the item's modification date to `now`; 0 when it cannot be
// read.
double getModIntervalForPath(const QByteArray& path, const QDateTime& now = QDateTime::currentDateTimeUtc());
double getModIntervalForPath(const QString& path, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace UtilmodStrings
