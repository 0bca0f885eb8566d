/*
 * Turns a failed call or write into an Error with its domain, code and a "path: reason" message.
 */
#include "tasks/FileSystemError.h"

#include <QFileDevice>
#include <cstring>

Error FileSystemError::fromErrno(int errnum, const QString& path) {
  const QString reason = QString::fromLocal8Bit(std::strerror(errnum));
  // One arg() call fills both places, so a "%2" within the path stays as it is.
  return Error{QString::fromLatin1(kPosixDomain), errnum, QStringLiteral("%1: %2").arg(path, reason), {}};
}

Error FileSystemError::fromWriteFailure(const QString& reason, const QString& path) {
  return Error{QString::fromLatin1(kFileDomain), kFileWriteUnknownError, QStringLiteral("%1: %2").arg(path, reason), {}};
}
