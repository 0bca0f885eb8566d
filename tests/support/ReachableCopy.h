#pragma once

#include <QString>

// Copies of build programs in a folder every user may enter and read, for
// tests that run them as another user: the checkout, and the build in it,
// may lie in a folder others cannot enter (a 0700 temporary folder, a 0750
// home), where that user would find nothing to run. The copies go into one
// folder per test process under the temporary folder (or /tmp when that is
// closed to others), made on first use and removed when the process ends.
namespace ReachableCopy {

// The reachable copy of the file or folder at `path` (folders whole), made
// once per process; an empty string, with the reason in `why`, when none
// could be made.
QString of(const QString& path, QString* why = nullptr);

}  // namespace ReachableCopy
