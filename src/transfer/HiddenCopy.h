#pragma once

#include <QByteArray>
#include <atomic>
#include <functional>

#include "transfer/FileOperationOutcome.h"

class CopiedLinks;
class ItemLocation;
class TreeSummary;

// A copy made under a hidden temporary name beside its destination (see
// TransferTemporary) and only then given its name, so that a copy whose
// process is killed part-way never stands under the name of the item, and
// its temporary is swept later.
namespace HiddenCopy {
// Copies `from` under a new hidden name beside `to`, its record made first
// (see TransferRecord): on success the outcome's path is the hidden copy's,
// and `sourceAsRead` the source as the copy read it. `abandon` as for
// ItemCopier::copyItem, and `links`, the copies of hard-linked sources
// earlier items of the run made (see CopiedLinks). A folder where no record
// can be made fails before anything is copied. The copy's mark (see
// TransferTemporary) is `mark` when one is given (a move's, which its
// source's entries carry too), else a new one. The record holds the
// destination's name, then "/" and `sourceName` when one is given (what
// the record of a move's source left out: its name, or all of its text:
// see SourceAside).
FileOperationOutcome make(const ItemLocation& from, const ItemLocation& to, TreeSummary& sourceAsRead,
                          const std::atomic<bool>* abandon, CopiedLinks* links = nullptr,
                          const QByteArray& mark = {}, const QByteArray& sourceName = {});
// Whether the hidden copy at `hiddenPath` has the entries, types and sizes
// in the places of `sourceAsRead`, what the copy read of its source.
bool isWhole(const ItemLocation& to, const QByteArray& hiddenPath, const TreeSummary& sourceAsRead);
// Renames the hidden copy at `hiddenPath` to the name of `to`, never over
// anything, and drops its record unless `keepRecord` (a move keeps it until
// its source is marked moved: see ItemMover): 0, or errno with the copy
// still hidden. Its copies then count in `links` for the items that follow.
int putInPlace(const ItemLocation& to, const QByteArray& hiddenPath, bool folder, CopiedLinks* links = nullptr,
               bool keepRecord = false);
// Drops the record of the copy that was hidden at `hiddenPath`.
void dropRecord(const ItemLocation& to, const QByteArray& hiddenPath);
// Removes the hidden copy at `hiddenPath`, then its record; a copy that
// cannot be removed keeps its record, so that the sweep removes it later.
void takeBack(const ItemLocation& to, const QByteArray& hiddenPath);

// Copies the entry at `source` to the new path `destination`, which is
// never overwritten (EEXIST): whole under a hidden name, checked against
// what was read of the source (isWhole), then renamed into place. On
// success the outcome's path is `destination`; on failure nothing of the
// copy stays (a copy that was not whole fails with copyNotWhole). `links`
// as for make.
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon = nullptr, CopiedLinks* links = nullptr);
// The same, calling `afterCopied` with the hidden copy's path once it is
// made and before it is checked: what happens then is what the check must
// catch.
using AfterCopied = std::function<void(const QByteArray& hiddenPath)>;
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination, const AfterCopied& afterCopied,
                              const std::atomic<bool>* abandon = nullptr, CopiedLinks* links = nullptr);
}  // namespace HiddenCopy
