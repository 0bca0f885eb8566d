#pragma once

#include "foundation/Error.h"

// Why the retry as root left an item alone: the object at its path is not
// the one the user chose (it was replaced, or moved away, since), and root
// acts only on the chosen one; or its path goes through a link another user
// owns, which that user could point anywhere.
namespace ChosenItemError {
constexpr const char* kDomain = "com.zelvane.operations";
constexpr qint64 kNoLongerChosen = 1;
constexpr qint64 kThroughForeignLink = 2;

inline Error noLongerChosen() {
  return Error{QString::fromLatin1(kDomain), kNoLongerChosen, QStringLiteral("The item is no longer the one that was chosen."), {}};
}

inline Error throughForeignLink() {
  return Error{QString::fromLatin1(kDomain), kThroughForeignLink, QStringLiteral("The item's path goes through a link another user owns."), {}};
}
}  // namespace ChosenItemError
