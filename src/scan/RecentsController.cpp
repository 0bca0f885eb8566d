#include "scan/RecentsController.h"

#include <algorithm>

namespace {
const QString kRecentsKey = QStringLiteral("Recents");
}

RecentsController::RecentsController(int64_t platformMaximum)
    : m_nRecentsLimit(std::min(platformMaximum, kRecentsCap)) {}

bool RecentsController::initFromPreferences() { return initListFromPreferences(kRecentsKey); }

bool RecentsController::saveToPreferences() { return saveListToPreferences(kRecentsKey); }

std::shared_ptr<FolderItem> RecentsController::addFolderToList(const QByteArray& path, bool check) {
  if (!check) return FolderItemsController::addFolderToList(path, false);
  removeFolderFromList(path);
  auto item = createFolderItemByPath(path);
  if (!item) return nullptr;
  // A limit below one still keeps the folder just scanned: the sidebar needs
  // its row to show and scan it.
  const auto room = static_cast<size_t>(std::max<int64_t>(m_nRecentsLimit, 1));
  while (mFoldersList.size() >= room) mFoldersList.pop_back();
  mFoldersList.insert(mFoldersList.begin(), item);
  return item;
}
