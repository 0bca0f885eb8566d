#pragma once

#include "scan/FolderItemsController.h"

// The folders scanned most recently that are neither a volume nor a
// favourite, newest first, stored under "Recents".
class RecentsController : public FolderItemsController {
 public:
  static constexpr int64_t kRecentsCap = 10;

  // `platformMaximum`: how many recent items the desktop keeps; Linux has no
  // such setting, so the cap itself.
  explicit RecentsController(int64_t platformMaximum = kRecentsCap);

  int64_t recentsLimit() const { return m_nRecentsLimit; }
  // Recents have no defaults.
  bool initFromPreferences() override;
  bool saveToPreferences() override;
  // With `check`: moves the folder to the front (a new entry), dropping the
  // oldest entries beyond the limit; without: appends, as loading does.
  std::shared_ptr<FolderItem> addFolderToList(const QByteArray& path, bool check) override;

 private:
  int64_t m_nRecentsLimit;
};
