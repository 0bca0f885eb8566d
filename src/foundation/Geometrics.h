#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Byte-count texts and the naming of copies, shared by every part of the
// application. The text measuring of the same family lives in
// uikit/GeometricsTextMeasuring.h.
//
// Size texts use decimal units (1 KB = 1000 bytes), except
// ramMemoryStringFromSize, which divides by 1024. Numbers are always written
// with a point and without digit grouping, whatever the user's locale.
namespace Geometrics {

// The main size text: three significant digits and a unit ("1.23 MB"),
// "Zero bytes" for 0 and "%lld B" below 1000.
QString convertToStringFromFileSize(quint64 bytes);
// As convertToStringFromFileSize, with the decimal cut off when the integer
// part has two or more digits ("12.3 MB" becomes "12 MB").
QString convertToStringFromFileSizeSpecial(quint64 bytes);
// Megabytes with the thousands set apart by a space ("12 345 MB"); KB or B
// below one megabyte.
QString convertToStringFromFileSizeOnlyMB(quint64 bytes);
// Up to three integer digits, a decimal only below 10 ("1.5 MB", "25 MB").
QString formatMemoryStringDot0(quint64 bytes);
// Three significant digits ("1.23 MB", "12.3 MB", "123 MB").
QString formatMemoryStringDot1(quint64 bytes);
// Three digits: 2, 1 or 0 decimals below 10, below 100 and from 100; "0 B"
// for 0.
QString formatMemoryStringDot1With3DigitsExactly(quint64 bytes);
// The Dot0 and Dot1 texts of a number held in a variant.
QString formatMemoryStringDot0NSnum(const QVariant& number);
QString formatMemoryStringDot1NSnum(const QVariant& number);
// Units of 1024 with 2, 1 or 0 decimals ("977 KB", "1.00 MB").
QString ramMemoryStringFromSize(qint64 bytes);

// A string holding the single character U+00A0.
QString nonBreakingSpace();

// A name not yet taken in `folder`: `fileName` itself when nothing exists
// there, else "name 2.ext", "name 3.ext" and so on, fitted to the longest
// name a folder allows (see NumberedName). An entry of any kind counts as
// taken, a dangling symbolic link included.
QString getNameForCopiedFile(const QString& fileName, const QString& folder);

}  // namespace Geometrics
