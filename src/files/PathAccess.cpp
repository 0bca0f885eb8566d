/*
 * Asks access(2), which would otherwise judge only the bytes before a NUL.
 */
#include "files/PathAccess.h"

#include <unistd.h>

namespace PathAccess {

bool isAccessible(const QByteArray& path, int mode) {
  if (path.contains('\0')) return false;
  return ::access(path.constData(), mode) == 0;
}

}  // namespace PathAccess
