#pragma once

#include <QByteArray>
#include <atomic>
#include <functional>

#include "transfer/FileOperationOutcome.h"

class CopiedLinks;

// Moves a file, link or folder tree to a new path, never over anything:
// renameat2(RENAME_NOREPLACE) on one file system. Across file systems, step
// by step (see Step), once the folders of both sides are recorded for the
// sweep at the next start (TransferFolders; a move fails when they cannot
// be) and the source's name and identity beside it, with the hidden names
// it takes later reserved (SourceAside: links that need no free block, so
// that a full disk can be emptied whatever the name; where there are no
// links, empty files, the record's text then kept by the copy's record
// when no block is left for it; a folder with no room left for them
// refuses the move before anything is copied, the outcome's roomNeeded
// telling how much it needs):
// 1. the source is copied under a hidden name beside the destination (see
//    TransferTemporary), with the source's mark;
// 2. the source is put aside under a hidden name in its own folder, so
//    that a program reopening a file of it by its path fails from then on
//    instead of writing into what is about to go;
// 3. the source as it lies aside is checked against what the copy read and
//    against the copy: a source written or changed after the copy read it
//    (its times tell, whatever its size), or a copy that differs, gets its
//    name back and the copy goes;
// 4. the copy is renamed into place, its record kept;
// 5. the source is marked moved and the copy's record dropped; then what
//    the check saw of the source is removed without following links, and
//    anything made or written in it since gets the source's name back (a
//    free numbered one when it is taken), the outcome's keptInSource
//    saying where.
// A process killed at any point leaves the whole source or the whole
// destination, never both once the folders of both sides are swept
// together (TransferFolders), and hidden entries that the sweep clears: a
// copy not in place is removed, a source still aside gets its name back
// unless its copy stands in place (the copy's record without its hidden
// copy) and matches it, and then goes, as a source marked moved does.
// A move asked to stop (`abandon` reads true) before its source is put
// aside takes the copy back and fails with ECANCELED, its source whole;
// after that it finishes. An item that could not be deleted whole
// (immutable, append-only or in an unwritable folder) fails before anything
// is copied.
namespace ItemMover {
// The steps of a move across file systems, each reported once done.
enum class Step {
  copied,  // the hidden copy is whole, not checked yet
  setAside,  // the source lies under its hidden name
  checked,  // the source aside equals what the copy read and the copy
  inPlace,  // the copy has its name; the source is still aside
  markedMoved,  // the source is marked for removal
};

// Moves the entry at `source` to the new path `destination`, which must not
// exist (EEXIST otherwise). On success the outcome's path is `destination`;
// a refusal names what refused: a folder that lets no entry go or takes
// none names itself, never a destination that was not made.
// Across file systems, `links` (when given) holds the copies of hard-linked
// sources that earlier items of the run made, which this item links to
// instead of copying them again (see CopiedLinks).
FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon = nullptr, CopiedLinks* links = nullptr);

// Called across file systems after each step, with the path of the hidden
// copy: what happens then is what the next steps must stand.
using AfterStep = std::function<void(Step step, const QByteArray& hiddenCopy)>;
FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination, const AfterStep& afterStep,
                              const std::atomic<bool>* abandon = nullptr, CopiedLinks* links = nullptr);
}  // namespace ItemMover
