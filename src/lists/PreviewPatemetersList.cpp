#include "lists/PreviewPatemetersList.h"

#include "lists/PreviewDateText.h"
#include "lists/PreviewLocalizable.h"
#include "platform/FileTimestamps.h"
#include "scan/FolderSystemItem.h"

#include <algorithm>

namespace {

bool isFolder(const FileSystemItem* item) { return item->isDir() && !item->isPack(); }

// One of four texts by how many items there are and how many are folders.
QString noteFor(const std::vector<FileSystemItem*>& items, QString (*single)(), QString (*folders)(),
                QString (*files)(), QString (*mixed)()) {
  if (items.size() == 1) return single();
  const auto folderCount = std::count_if(items.begin(), items.end(), isFolder);
  if (folderCount == static_cast<std::ptrdiff_t>(items.size())) return folders();
  if (folderCount == 0) return files();
  return mixed();
}

void appendIfKnown(std::vector<QDateTime>& dates, const std::optional<QDateTime>& date) {
  if (date && date->isValid()) dates.push_back(*date);
}

}  // namespace

PreviewPatemetersList::ItemDates PreviewPatemetersList::ItemDates::read(const QByteArray& fullPath) {
  const std::optional<FileTimestamps> times = FileTimestamps::read(fullPath);
  if (!times) return {};
  return {times->birth, times->modification, times->statusChange};
}

std::vector<QByteArray> PreviewPatemetersList::fullPaths(const std::vector<FileSystemItem*>& items) {
  std::vector<QByteArray> paths;
  paths.reserve(items.size());
  for (const FileSystemItem* item : items) paths.push_back(item->fullPath());
  return paths;
}

std::vector<PreviewPatemetersList::ItemDates> PreviewPatemetersList::readDates(
    const std::vector<QByteArray>& fullPaths) {
  std::vector<ItemDates> dates;
  dates.reserve(fullPaths.size());
  for (const QByteArray& path : fullPaths) dates.push_back(ItemDates::read(path));
  return dates;
}

PreviewPatemetersList::PreviewPatemetersList(const std::vector<FileSystemItem*>& items)
    : PreviewPatemetersList(items, readDates(fullPaths(items))) {}

PreviewPatemetersList::PreviewPatemetersList(const std::vector<FileSystemItem*>& items,
                                             const std::vector<ItemDates>& dates) {
  if (items.empty()) return;
  std::vector<QDateTime> created, modified, lastOpened;
  for (const ItemDates& item : dates) {
    appendIfKnown(created, item.created);
    appendIfKnown(modified, item.modified);
    appendIfKnown(lastOpened, item.lastOpened);
  }
  for (auto* list : {&created, &modified, &lastOpened}) std::sort(list->begin(), list->end());
  displayItems_.push_back(
      PreviewParameter::string(PreviewLocalizable::createdPrameterName(), PreviewDateText::dateText(created)));
  displayItems_.push_back(
      PreviewParameter::string(PreviewLocalizable::modifiedPrameterName(), PreviewDateText::dateText(modified)));
  displayItems_.push_back(PreviewParameter::string(PreviewLocalizable::lastOpenedPrameterName(),
                                                   PreviewDateText::dateText(lastOpened)));
  if (std::optional<QString> note = hiddenNote(items)) displayItems_.push_back(PreviewParameter::tag(*note));
}

std::optional<QString> PreviewPatemetersList::hiddenNote(const std::vector<FileSystemItem*>& items) {
  if (items.empty()) return std::nullopt;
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
