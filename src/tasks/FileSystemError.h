#pragma once

#include <QString>

#include "foundation/Error.h"

// File-system failures as errors, in the domains the platform's file
// manager reports them in.
class FileSystemError {
 public:
  static constexpr const char* kPosixDomain = "NSPOSIXErrorDomain";
  static constexpr const char* kFileDomain = "NSCocoaErrorDomain";
  // The code the file manager gives a write that failed for a reason it
  // does not name.
  static constexpr qint64 kFileWriteUnknownError = 512;

  // A failed system call on `path`, by its errno.
  static Error fromErrno(int errnum, const QString& path);
  // A file that could not be written.
  static Error fromWriteFailure(const QString& reason, const QString& path);
};
