/*
 * Fails a two-path copy with ENOSYS, naming the source, without touching files.
 */
#include "platform/ItemCopier.h"

#include <cerrno>

namespace ItemCopier {
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray&) {
  return FileOperationOutcome::failure(ENOSYS, source);
}
}  // namespace ItemCopier
