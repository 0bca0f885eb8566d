#include "platform/ItemMover.h"

#include <cerrno>

namespace ItemMover {
FileOperationOutcome moveItem(const QByteArray& source, const QByteArray&) {
  return FileOperationOutcome::failure(ENOSYS, source);
}
}  // namespace ItemMover
