#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "files/FileIdentity.h"
#include "foundation/Error.h"

class FinderRemoverItem;

// What a remover records of an item when it starts: the item, its path then,
// which file-system object root may act on there (the one the user chose)
// and the folder the path reached it in. The item counts as gone once that
// object is no longer at the path, whether nothing or something else is
// there now, as long as the path still leads into that folder: a folder on
// the way swapped for a link says nothing about the item.
class FinderRemoveDataInfo {
 public:
  // None when the item has no path, or its path does not hold the object
  // chosen (nothing there, another object, or no object was recorded when
  // the user chose it), or goes through a link another user owns, then or
  // now; `whyNot` then tells which, as the error the item shows.
  static std::shared_ptr<FinderRemoveDataInfo> buildUsing(const std::shared_ptr<FinderRemoverItem>& item,
                                                          Error* whyNot = nullptr);

  FinderRemoveDataInfo(std::shared_ptr<FinderRemoverItem> item, QByteArray path, FileIdentity reference,
                       std::optional<FileIdentity> folder = std::nullopt);

  const std::shared_ptr<FinderRemoverItem>& item() const { return item_; }
  const QByteArray& path() const { return path_; }
  const FileIdentity& reference() const { return reference_; }
  // The recorded path while the recorded object is still there, or while the
  // path no longer leads into the recorded folder; none once the path is
  // empty or holds another object in that folder.
  std::optional<QByteArray> currentPath() const;

 private:
  std::shared_ptr<FinderRemoverItem> item_;
  QByteArray path_;
  FileIdentity reference_;
  std::optional<FileIdentity> folder_;
};
