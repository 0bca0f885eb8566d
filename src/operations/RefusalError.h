#pragma once

#include <QByteArray>
#include <QFile>

#include "files/FileStatus.h"
#include "foundation/Error.h"
#include "mounts/FileSystemQuirks.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "runtime/PathBytes.h"
#include "tasks/FileSystemError.h"

// The error of an item a file operation refused with `errnum`, concerning
// `concerned` (the item, an entry in it, or the folder that refused): the
// errno's, named by that path, but where the refusal is a drive's known
// shortcoming, which the errno's text does not tell, that shortcoming in
// words of its own.
namespace RefusalError {
inline Error of(int errnum, const QByteArray& concerned, const QByteArray& item) {
  Error error = FileSystemError::fromErrno(errnum, QFile::decodeName(concerned));
  // A folder refused rather than renamed by a driver that loses what it
  // holds (see NoReplaceRename); a file refused there with that errno is
  // told as the errno tells it. A refused item stays where it was.
  if (errnum == EOPNOTSUPP && FileStatus::isFolderItself(item) && !FileSystemQuirks::keepsRenamedFoldersAt(concerned))
    error.localizedDescription = OperationsErrorsLocalizable::folderNotRenamedByDriver(
        QFile::decodeName(PathBytes::lastComponent(item)), QFile::decodeName(PathBytes::parentPath(concerned)));
  return error;
}
}  // namespace RefusalError
