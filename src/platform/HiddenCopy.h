#pragma once

#include <QByteArray>
#include <atomic>

#include "platform/FileOperationOutcome.h"

class ItemLocation;
class TreeSummary;

// A copy made under a hidden temporary name beside its destination (see
// TransferTemporary) and only then given its name, so that a copy whose
// process is killed part-way never stands under the name of the item, and
// its temporary is swept later.
namespace HiddenCopy {
// Copies `from` under a new hidden name beside `to`: on success the
// outcome's path is the hidden copy's, and `sourceAsRead` the source as the
// copy read it. `abandon` as for ItemCopier::copyItem.
FileOperationOutcome make(const ItemLocation& from, const ItemLocation& to, TreeSummary& sourceAsRead,
                          const std::atomic<bool>* abandon);

// Copies the entry at `source` to the new path `destination`, which is
// never overwritten (EEXIST): whole under a hidden name, then renamed into
// place. On success the outcome's path is `destination`; on failure nothing
// of the copy stays.
FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon = nullptr);
}  // namespace HiddenCopy
