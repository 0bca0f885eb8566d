#pragma once

#include "lists/PreviewDateRange.h"
#include "lists/PreviewParameter.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <vector>

class FileSystemItem;
class PreviewItemPaths;

// The rows of the preview's information table for the items being
// previewed: when they were created, modified and last opened, each one date
// or a range, then at most one note that they are hidden or lie in a hidden
// folder. Made once per preview and replaced as a whole.
class PreviewPatemetersList {
 public:
  // What the file system tells of one item; each date is none when unknown
  // or when the item cannot be examined. "Last opened" is the time the
  // item's attributes last changed.
  struct ItemDates {
    std::optional<QDateTime> created;
    std::optional<QDateTime> modified;
    std::optional<QDateTime> lastOpened;

    static ItemDates read(const QByteArray& fullPath);
  };

  // What the rows show of the dates of many items: each kind's earliest and
  // latest.
  struct DateRanges {
    PreviewDateRange created;
    PreviewDateRange modified;
    PreviewDateRange lastOpened;

    void add(const ItemDates& dates);
  };

  // No items: no rows.
  PreviewPatemetersList() = default;
  // Reads the items' dates now.
  explicit PreviewPatemetersList(const std::vector<FileSystemItem*>& items);
  // With the items' dates read before (see readDateRanges).
  PreviewPatemetersList(const std::vector<FileSystemItem*>& items, const DateRanges& dates);

  // The dates of the items at `paths`; safe off the main thread.
  static DateRanges readDateRanges(const PreviewItemPaths& paths);

  const std::vector<PreviewParameter>& displayItems() const { return displayItems_; }
  void setDisplayItems(std::vector<PreviewParameter> rows) { displayItems_ = std::move(rows); }

  // The note for the items, or none.
  static std::optional<QString> hiddenNote(const std::vector<FileSystemItem*>& items);

 private:
  std::vector<PreviewParameter> displayItems_;
};
