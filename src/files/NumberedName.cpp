#include "files/NumberedName.h"

namespace {

bool continuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first bytes of `text` that fit `room`, never ending inside a UTF-8
// character.
QByteArray cutToFit(const QByteArray& text, qsizetype room) {
  if (text.size() <= room) return text;
  qsizetype cut = room;
  while (cut > 0 && continuesACharacter(text[cut])) --cut;
  return text.left(cut);
}

}  // namespace

namespace NumberedName {

QByteArray numbered(const QByteArray& name, bool isFolder, int number, qsizetype maxLength) {
  const QByteArray counter = number == 0 ? QByteArray() : " " + QByteArray::number(number);
  // A dot that opens the name (a hidden file's) or ends it starts no
  // extension.
  const qsizetype dot = name.lastIndexOf('.');
  QByteArray stem = name;
  QByteArray extension;
  if (!isFolder && dot > 0 && dot + 1 < name.size()) {
    stem = name.left(dot);
    extension = name.mid(dot);
  }
  // An extension that leaves no room for the stem is cut as part of it.
  if (extension.size() + counter.size() >= maxLength) {
    stem = name;
    extension.clear();
  }
  return cutToFit(stem, maxLength - counter.size() - extension.size()) + counter + extension;
}

QByteArray firstFree(const QByteArray& name, bool isFolder, int firstNumber,
                     const std::function<bool(const QByteArray& candidate)>& isTaken, qsizetype maxLength) {
  const QByteArray itself = numbered(name, isFolder, 0, maxLength);
  if (!isTaken(itself)) return itself;
  for (int number = firstNumber;; ++number) {
    const QByteArray candidate = numbered(name, isFolder, number, maxLength);
    if (!isTaken(candidate)) return candidate;
  }
}

}  // namespace NumberedName
