#pragma once

#include <QByteArray>
#include <QFile>

#include "foundation/Error.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "platform/PathBytes.h"

// Why an item was left alone: the object at its path is not the one the
// scan read there (it was replaced, or moved away, since), and nothing is
// done to any object but the scanned one; or its path goes through a link
// another user owns, which that user could point anywhere.
namespace ChosenItemError {
constexpr const char* kDomain = "com.zelvane.operations";
constexpr qint64 kChangedSinceScan = 1;
constexpr qint64 kThroughForeignLink = 2;

// The error of the item at `path` (raw bytes), named by its last name.
inline Error changedSinceScan(const QByteArray& path) {
  const QByteArray name = PathBytes::lastComponent(path);
  return Error{QString::fromLatin1(kDomain), kChangedSinceScan, OperationsErrorsLocalizable::itemChangedSinceScan(QFile::decodeName(name)), {}};
}

inline Error throughForeignLink() {
  return Error{QString::fromLatin1(kDomain), kThroughForeignLink, QStringLiteral("The item's path goes through a link another user owns."), {}};
}
}  // namespace ChosenItemError
