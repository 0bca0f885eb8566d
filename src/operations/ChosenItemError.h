#pragma once

#include <QByteArray>
#include <QFile>

#include "foundation/Error.h"
#include "mounts/FileSystemQuirks.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "runtime/PathBytes.h"

// Why an item was left alone: the object at its path is not the one the
// scan read there (it was replaced, or moved away, since), and nothing is
// done to any object but the scanned one; or its path goes through a link
// another user owns, which that user could point anywhere; or root's helper
// left it, saying why, or saying nothing, or not where it said it put it.
namespace ChosenItemError {
constexpr const char* kDomain = "com.zelvane.operations";
constexpr qint64 kChangedSinceScan = 1;
constexpr qint64 kThroughForeignLink = 2;
constexpr qint64 kRefusedByRoot = 3;
constexpr qint64 kNoAnswerFromRoot = 4;
constexpr qint64 kNotWhereRootSaid = 5;

// The last name of `path` (raw bytes), for people.
inline QString nameOf(const QByteArray& path) { return QFile::decodeName(PathBytes::lastComponent(path)); }

// The error of the item at `path`, named by its last name: it changed
// since the scan. Where `renumbered` (what the path leads to now has
// another number than the scan saw, the item's or its folder's) on a
// drive that may number an item anew (FAT, exFAT, FUSE: see
// FileSystemQuirks), it says that the new number may be the drive's own
// doing.
inline Error changedSinceScan(const QByteArray& path, bool renumbered) {
  const QString text = renumbered && FileSystemQuirks::renumbersEntriesAt(path)
                           ? OperationsErrorsLocalizable::itemRenumberedByDriver(nameOf(path))
                           : OperationsErrorsLocalizable::itemChangedSinceScan(nameOf(path));
  return Error{QString::fromLatin1(kDomain), kChangedSinceScan, text, {}};
}

// Root's helper refused the item at `path` for `reason`, in its own words.
inline Error refusedByRoot(const QByteArray& path, const QByteArray& reason) {
  return Error{QString::fromLatin1(kDomain), kRefusedByRoot, OperationsErrorsLocalizable::rootRefusedItem(nameOf(path), QString::fromUtf8(reason)), {}};
}

// Root's helper stopped before it said anything of the item at `path`.
inline Error noAnswerFromRoot(const QByteArray& path) {
  return Error{QString::fromLatin1(kDomain), kNoAnswerFromRoot, OperationsErrorsLocalizable::rootGaveNoAnswer(nameOf(path)), {}};
}

// Root's helper said it had done the item at `path`, yet the object is not
// where it said.
inline Error notWhereRootSaid(const QByteArray& path) {
  return Error{QString::fromLatin1(kDomain), kNotWhereRootSaid, OperationsErrorsLocalizable::notWhereRootSaid(nameOf(path)), {}};
}

inline Error throughForeignLink() {
  return Error{QString::fromLatin1(kDomain), kThroughForeignLink, QStringLiteral("The item's path goes through a link another user owns."), {}};
}
}  // namespace ChosenItemError
