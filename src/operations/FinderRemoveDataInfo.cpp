/*
 * Ties an item to the object the user chose, and later tells whether that object has left its
 * path. buildUsing compares the chosen identity with what the path holds now and returns either a
 * record or the error to show. currentPath repeats the lookup against the recorded values.
 */
#include "operations/FinderRemoveDataInfo.h"

#include "files/GuardedPath.h"
#include "operations/ChosenItemError.h"
#include "operations/FinderRemoverItem.h"
#include "runtime/PathBytes.h"

namespace {

// The error `item` shows when the lookups that judge it went as `errnum`.
Error refusalOf(int errnum, const std::shared_ptr<FinderRemoverItem>& item) {
  if (errnum == GuardedPath::kForeignLink) return ChosenItemError::throughForeignLink();
  return item ? item->changedSinceScanError() : ChosenItemError::changedSinceScan(QByteArray(), true);
}

}  // namespace

std::shared_ptr<FinderRemoveDataInfo> FinderRemoveDataInfo::buildUsing(const std::shared_ptr<FinderRemoverItem>& item,
                                                                       Error* whyNot) {
  const auto refuse = [whyNot, &item](int errnum) -> std::shared_ptr<FinderRemoveDataInfo> {
    if (whyNot) *whyNot = refusalOf(errnum, item);
    return nullptr;
  };
  if (!item || !item->path()) return refuse(ENOENT);
  const GuardedPath::Lookup chosen = item->chosenIdentity();
  // The errnum of the earlier lookup is passed on, so a foreign link met when the item was chosen
  // still gets its own message.
  if (!chosen.identity) return refuse(chosen.errnum);
  const GuardedPath::Lookup now = GuardedPath::identityOf(*item->path());
  // Nothing at its path, and root may have set it aside: root is handed the
  // chosen object again, and finds it or says why not.
  const bool withRoot = !now.identity && now.errnum == ENOENT && item->mayBeWithRoot();
  if (!withRoot && !item->isChosenObject(now)) return refuse(now.errnum);
  // The reference is the chosen identity and not `now`, which holds no identity when the item may
  // be with root.
  return std::make_shared<FinderRemoveDataInfo>(item, *item->path(), *chosen.identity,
                                                FileIdentity::ofTarget(PathBytes::parentPath(*item->path())));
}

FinderRemoveDataInfo::FinderRemoveDataInfo(std::shared_ptr<FinderRemoverItem> item, QByteArray path,
                                           FileIdentity reference, std::optional<FileIdentity> folder)
    : item_(std::move(item)), path_(std::move(path)), reference_(reference), folder_(folder) {}

std::optional<QByteArray> FinderRemoveDataInfo::currentPath() const {
  // The folder is checked first, because a swapped folder would make the next line report the item
  // as gone. Without a recorded folder the object's identity alone decides.
  if (folder_ && FileIdentity::ofTarget(PathBytes::parentPath(path_)) != folder_) return path_;
  if (FileIdentity::of(path_) != reference_) return std::nullopt;
  return path_;
}
