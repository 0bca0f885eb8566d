#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "promo/DiskUsageFileInfo.h"
#include "promo/SearchManagerDelegate.h"

// A search manager that searches nothing: it notes what the panel asks and
// reports whatever records its script hands it, when the script says so.
class ScriptedSearchManager : public SearchManagerDelegate {
 public:
  void startSearchWithDelegate(QPointer<FilesInfoFinder> delegate, bool forced) override;
  void startSearchForType(qint64 category) override;

  // The `forced` flag of every full search asked for, in order.
  const std::vector<bool>& fullSearches() const { return fullSearches_; }
  // The category of every single-category search asked for, in order.
  const std::vector<qint64>& typeSearches() const { return typeSearches_; }
  FilesInfoFinder* finder() const { return finder_.data(); }

  // Hands the record to the finder of the last full search; false when
  // there is none (never asked, or gone).
  bool report(std::shared_ptr<DiskUsageFileInfoProtocol> info) const;
  // Reports the sample record of every category, in the order given.
  bool reportSamples(const std::vector<DiskUsageCategoryType>& order) const;

  // A record of the category whose total is `total` bytes: a junk-files
  // record splits it into caches, downloads and Trash.
  static std::shared_ptr<DiskUsageFileInfo> record(DiskUsageCategoryType category, quint64 total, quint64 count = 0);
  // A plausible record of each category, as a home computer might show.
  static std::shared_ptr<DiskUsageFileInfo> sampleRecord(DiskUsageCategoryType category);

 private:
  std::vector<bool> fullSearches_;
  std::vector<qint64> typeSearches_;
  QPointer<FilesInfoFinder> finder_;
};
