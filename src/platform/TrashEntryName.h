#pragma once

#include <QByteArray>

// Names of entries in a trash's files/ folder. A taken name is numbered as
// "name N.ext": a file's name is split at its last dot, a folder's never,
// nor a name whose only dot is its first (".hidden 1").
namespace TrashEntryName {
// The `number`th free-name candidate for `name` (0 is the name itself).
QByteArray numbered(const QByteArray& name, bool isFolder, int number);
}  // namespace TrashEntryName
