/*
 * Validates every name before opening anything, then descends from the base, holding one folder at
 * its end to give to TreeRemoval with the last name.
 */
#include "files/ConfinedTreeRemoval.h"

#include "files/DirectoryReader.h"
#include "files/TreeRemoval.h"

#include <unistd.h>

#include <cerrno>

bool ConfinedTreeRemoval::isSingleComponent(const QByteArray& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  return !name.contains('/') && !name.contains('\0');
}

int ConfinedTreeRemoval::remove(const QByteArray& base, const QList<QByteArray>& names) {
  if (!base.startsWith('/') || names.isEmpty()) return EINVAL;
  for (const QByteArray& name : names) {
    if (!isSingleComponent(name)) return EINVAL;
  }
  int folder = DirectoryReader::openFolderPath(base.toStdString(), DirectoryReader::FinalLink::followed);
  if (folder < 0) return -folder;
  // Stops short of the last name: for names a, b, c it opens a and b, and c is removed inside b. A
  // single name is removed straight from the base.
  for (qsizetype i = 0; i + 1 < names.size(); ++i) {
    // O_NOFOLLOW: a link on the way fails with ELOOP instead of leading out.
    const int next = DirectoryReader::openFolderAt(folder, names[i].constData());
    ::close(folder);
    if (next < 0) return -next;
    folder = next;
  }
  const int error = TreeRemoval::remove(folder, names.last().constData());
  ::close(folder);
  return error;
}
