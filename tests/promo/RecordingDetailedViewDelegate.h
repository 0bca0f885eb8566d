/*
 * Feeds a detail page from tables the test fills and logs launches, saved states, record lookups
 * and returns to the overview. Records are keyed by raw category value, so a test places them with
 * reportJunk or report before the page asks for them.
 */
#pragma once

#include "promo/DiskUsageDetailedViewDelegate.h"
#include "promo/DiskUsageFileInfo.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

// A panel stand-in for the detail pages: answers with the records and
// installed products it was given and writes down every call.
class RecordingDetailedViewDelegate : public DiskUsageDetailedViewDelegate {
 public:
  QHash<qint64, std::shared_ptr<DiskUsageFileInfoProtocol>> records;
  QSet<qint64> installedProducts;

  QList<qint64> launchedApps;
  QList<qint64> savedStates;
  QList<qint64> recordQuestions;
  int returnsToOverview = 0;

  void launchApp(qint64 category) override { launchedApps.append(category); }
  bool ifAppExistForType(qint64 category) override { return installedProducts.contains(category); }
  std::shared_ptr<DiskUsageFileInfoProtocol> getInfoForCategory(qint64 category) override {
    recordQuestions.append(category);
    // Looking up with value() yields a null pointer for a category without a record and adds no
    // entry to the table.
    return records.value(category);
  }
  void saveLastState(qint64 category) override { savedStates.append(category); }
  void returnToOverallSection() override { ++returnsToOverview; }

  // The junk record goes under key 0 and carries three partial sizes instead of one total;
  // reporting again replaces it.
  void reportJunk(quint64 caches, quint64 downloads, quint64 trash) {
    auto record = std::make_shared<DiskUsageFileInfo>();
    record->setCachesSize(caches);
    record->setDownloadsSize(downloads);
    record->setTrashSize(trash);
    records.insert(0, record);
  }
  void report(DiskUsageCategoryType category, quint64 size, quint64 count) {
    auto record = std::make_shared<DiskUsageFileInfo>();
    record->setFileCategory(category);
    record->setSize(size);
    record->setCount(count);
    records.insert(DiskUsageCategory::rawValue(category), record);
  }
};
