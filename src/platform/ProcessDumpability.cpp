/*
 * Clears the process's dumpable flag, then reads it back for the answer.
 */
#include "platform/ProcessDumpability.h"

#include <sys/prctl.h>

namespace ProcessDumpability {

bool forbid() {
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  return !isDumpable();
}

bool isDumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1; }

}  // namespace ProcessDumpability
