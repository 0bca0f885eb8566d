#pragma once

#include <sys/types.h>

// Whether other processes of the same user may look into this one. While a
// process is dumpable, any process of its user may attach a debugger to it,
// read its memory and open its descriptors again through /proc/<pid>/fd;
// once it is not, only root may (and it leaves no core dump).
namespace ProcessDumpability {
// Makes this process not dumpable from now on. Answers whether it is not
// dumpable afterwards.
bool forbid();
// Whether this process is dumpable.
bool isDumpable();
// The process that traces this one (a debugger attached to it), as
// /proc/self/status tells it; 0 when none does. A tracer attached before
// the process was made not dumpable stays, and can turn dumpability back on.
pid_t tracer();
}  // namespace ProcessDumpability
