#include "operations/FinderRemoveDataInfo.h"

#include "operations/FinderRemoverItem.h"
#include "platform/ParentPath.h"

std::shared_ptr<FinderRemoveDataInfo> FinderRemoveDataInfo::buildUsing(const std::shared_ptr<FinderRemoverItem>& item) {
  if (!item || !item->path()) return nullptr;
  const std::optional<FileIdentity> reference = item->chosenIdentity();
  if (!reference || FileIdentity::of(*item->path()) != reference) return nullptr;
  return std::make_shared<FinderRemoveDataInfo>(item, *item->path(), *reference,
                                                FileIdentity::ofTarget(parentPathOf(*item->path())));
}

FinderRemoveDataInfo::FinderRemoveDataInfo(std::shared_ptr<FinderRemoverItem> item, QByteArray path,
                                           FileIdentity reference, std::optional<FileIdentity> folder)
    : item_(std::move(item)), path_(std::move(path)), reference_(reference), folder_(folder) {}

std::optional<QByteArray> FinderRemoveDataInfo::currentPath() const {
  if (folder_ && FileIdentity::ofTarget(parentPathOf(path_)) != folder_) return path_;
  if (FileIdentity::of(path_) != reference_) return std::nullopt;
  return path_;
}
