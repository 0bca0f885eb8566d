#pragma once

#include <QByteArray>
#include <atomic>
#include <functional>

#include "platform/FileOperationOutcome.h"

// Moves a file, link or folder tree to a new path, never over anything:
// renameat2(RENAME_NOREPLACE) on one file system; across file systems a copy
// under a hidden name beside the destination (see TransferTemporary),
// checked against the source, renamed into place, then the source deleted
// without following links. A move asked to stop (`abandon` reads true)
// before its copy is in place takes the copy back and fails with ECANCELED,
// its source whole; once the copy is in place it finishes. A source written or changed after the copy read
// it (its times tell, whatever its size) stays whole and the copy goes. An
// item that could not be deleted whole (immutable, append-only or in an
// unwritable folder) fails before anything is copied.
namespace ItemMover {
// Moves the entry at `source` to the new path `destination`, which must not
// exist (EEXIST otherwise). On success the outcome's path is `destination`.
FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon = nullptr);

// Called across file systems once the hidden copy (its path given) is whole,
// before it is checked: what happens to the source then is what the check
// must catch.
using AfterCopy = std::function<void(const QByteArray& hiddenCopy)>;
FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination, const AfterCopy& afterCopy,
                              const std::atomic<bool>* abandon = nullptr);
}  // namespace ItemMover
