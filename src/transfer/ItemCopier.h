#pragma once

#include <QByteArray>
#include <atomic>

#include "transfer/FileOperationOutcome.h"

class CopiedLinks;
class TreeSummary;

// Copies a file, link or whole folder tree as `cp -a` would, relative to
// folder descriptors and never over anything: every entry is made new
// (O_EXCL, mkdir, symlinkat), data by copy_file_range; modes, times,
// extended attributes and (as root) owners kept; hard links linked once;
// FIFOs and sockets remade, devices only as root. A destination inside the
// item, or a mount inside it, fails before anything is made; a failure
// removes only what the copy made.
namespace ItemCopier {
// Copies the entry at `source` to the new path `destination`, which must not
// exist (EEXIST otherwise). On success the outcome's path is `destination`.
// Once `abandon` (when given) reads true the copy stops at its next entry,
// takes back what it made and fails with ECANCELED.
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon = nullptr);
// The same; on success `sourceAsRead` is the summary of the source as the
// copy read it, times included, which a move checks the source against
// before deleting it. With `links`, a source an earlier item of the run
// copied is linked to that copy, and on success what this copy copied is
// offered to the items that follow (see CopiedLinks).
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination, TreeSummary& sourceAsRead,
                              const std::atomic<bool>* abandon = nullptr, CopiedLinks* links = nullptr);
}  // namespace ItemCopier
