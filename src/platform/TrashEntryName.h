#pragma once

#include <QByteArray>
#include <climits>

// Names of entries in a trash's files/ folder. A taken name is numbered as
// "name N.ext": a file's name is split at its last dot, a folder's never,
// nor a name whose only dot is its first (".hidden 1"). A name that would
// be longer than the folder allows is shortened before its number (on a
// character's boundary, the extension kept), so that it can be made.
namespace TrashEntryName {
// The `number`th free-name candidate for `name` (0 is the name itself), at
// most `maxLength` bytes long.
QByteArray numbered(const QByteArray& name, bool isFolder, int number, qsizetype maxLength = NAME_MAX);
}  // namespace TrashEntryName
