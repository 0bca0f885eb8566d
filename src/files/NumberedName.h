#pragma once

#include <QByteArray>
#include <climits>
#include <functional>

// Free names for an entry whose name is taken in a folder, the same for
// every destination (a copy, a move, the Trash, a source given its name
// back): "name N.ext". A file's name is split at its last dot, a folder's
// never, nor a name whose only dot is its first (".hidden 2") or its last
// ("name. 2"). A name that would be longer than the folder allows is
// shortened before its number (on a character's boundary, the extension
// kept), so that it can be made.
namespace NumberedName {
// The `number`th candidate for `name` (0 is the name itself), at most
// `maxLength` bytes long.
QByteArray numbered(const QByteArray& name, bool isFolder, int number, qsizetype maxLength = NAME_MAX);
// `name` itself (fitted to `maxLength`) when `isTaken` lets it, else the
// first candidate numbered `firstNumber` or higher that `isTaken` lets.
// Only proposed: whoever makes the entry must still refuse to replace one.
QByteArray firstFree(const QByteArray& name, bool isFolder, int firstNumber,
                     const std::function<bool(const QByteArray& candidate)>& isTaken, qsizetype maxLength = NAME_MAX);
}  // namespace NumberedName
