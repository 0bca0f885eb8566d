/*
 * Builds the information rows in two stages: the dates are read from the file system by path and
 * gathered into ranges, then the rows are made from these ranges and the items' hidden flags. The
 * stages are separate so that the slow reading can run on another thread, while the rows are built
 * where the items themselves may be read.
 */
#include "lists/PreviewPatemetersList.h"

#include "files/FileTimestamps.h"
#include "lists/PreviewDateText.h"
#include "lists/PreviewItemPaths.h"
#include "lists/PreviewLocalizable.h"
#include "scan/FolderSystemItem.h"

#include <algorithm>

namespace {

// A package is a directory on disk but counts as a file here, so it gets the file wording.
bool isFolder(const FileSystemItem* item) { return item->isDir() && !item->isPack(); }

// One of four texts by how many items there are and how many are folders.
QString noteFor(const std::vector<FileSystemItem*>& items, QString (*single)(), QString (*folders)(),
                QString (*files)(), QString (*mixed)()) {
  if (items.size() == 1) return single();
  // With 3 items of which 1 is a folder the count is 1, neither 3 nor 0, so the mixed text is
  // used.
  const auto folderCount = std::count_if(items.begin(), items.end(), isFolder);
  if (folderCount == static_cast<std::ptrdiff_t>(items.size())) return folders();
  if (folderCount == 0) return files();
  return mixed();
}

}  // namespace

PreviewPatemetersList::ItemDates PreviewPatemetersList::ItemDates::read(const QByteArray& fullPath) {
  const std::optional<FileTimestamps> times = FileTimestamps::read(fullPath);
  // An item that cannot be read gives three empty dates and does not stop the loop over the
  // others.
  if (!times) return {};
  // The values fill the fields by position, so their order must follow the declaration of
  // ItemDates.
  return {times->birth, times->modification, times->statusChange};
}

void PreviewPatemetersList::DateRanges::add(const ItemDates& dates) {
  created.add(dates.created);
  modified.add(dates.modified);
  lastOpened.add(dates.lastOpened);
}

PreviewPatemetersList::DateRanges PreviewPatemetersList::readDateRanges(const PreviewItemPaths& paths) {
  DateRanges ranges;
  // One buffer serves the whole loop, so its storage is reused from path to path.
  QByteArray path;
  for (size_t i = 0; i < paths.size(); ++i) {
    paths.pathAt(i, path);
    ranges.add(ItemDates::read(path));
  }
  return ranges;
}

PreviewPatemetersList::PreviewPatemetersList(const std::vector<FileSystemItem*>& items)
    : PreviewPatemetersList(items, readDateRanges(PreviewItemPaths(items))) {}

PreviewPatemetersList::PreviewPatemetersList(const std::vector<FileSystemItem*>& items, const DateRanges& dates) {
  if (items.empty()) return;
  displayItems_.push_back(PreviewParameter::string(PreviewLocalizable::createdPrameterName(),
                                                   PreviewDateText::dateText(dates.created.bounds())));
  displayItems_.push_back(PreviewParameter::string(PreviewLocalizable::modifiedPrameterName(),
                                                   PreviewDateText::dateText(dates.modified.bounds())));
  displayItems_.push_back(PreviewParameter::string(PreviewLocalizable::lastOpenedPrameterName(),
                                                   PreviewDateText::dateText(dates.lastOpened.bounds())));
  if (std::optional<QString> note = hiddenNote(items)) displayItems_.push_back(PreviewParameter::tag(*note));
}

std::optional<QString> PreviewPatemetersList::hiddenNote(const std::vector<FileSystemItem*>& items) {
  // all_of is true for an empty list and front() needs an item, so the empty case has to leave
  // first.
  if (items.empty()) return std::nullopt;
  // One item without the flag is enough to move on to the folder check.
  const bool allHidden =
      std::all_of(items.begin(), items.end(), [](const FileSystemItem* item) { return item->isHiddenFlag(); });
  if (allHidden) {
    return noteFor(items, &PreviewLocalizable::fileisHidden, &PreviewLocalizable::foldersAreHidden,
                   &PreviewLocalizable::filesAreHidden, &PreviewLocalizable::itemsAreHidden);
  }
  // Only the first item's folder is looked at.
  const FileSystemItem* parent = items.front()->getParent();
  if (parent && parent->isTopHiddenFlag()) {
    return noteFor(items, &PreviewLocalizable::fileInHiddenFolder, &PreviewLocalizable::foldersInHiddenFolder,
                   &PreviewLocalizable::filesInHiddenFolder, &PreviewLocalizable::itemsInHiddenFolder);
  }
  return std::nullopt;
}
