#include "platform/TrashEntryName.h"

namespace TrashEntryName {

QByteArray numbered(const QByteArray& name, bool isFolder, int number) {
  if (number == 0) return name;
  const QByteArray counter = " " + QByteArray::number(number);
  // A dot that opens the name (a hidden file's) starts no extension.
  const qsizetype dot = name.lastIndexOf('.');
  if (isFolder || dot <= 0) return name + counter;
  return name.left(dot) + counter + name.mid(dot);
}

}  // namespace TrashEntryName
