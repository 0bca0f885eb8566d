#pragma once

#include <memory>

#include "DefaultsSectionStateHandler.h"
#include "ScriptedAppsLauncher.h"
#include "ScriptedSearchManager.h"
#include "promo/DiskUsageSectionVC.h"

// An owner of the disk-usage panel for tests and the gallery: a scripted
// search manager, a launcher that knows some products as installed, and the
// expanded flag kept in a user-defaults store of its own.
struct DiskUsageTestOwner {
  explicit DiskUsageTestOwner(std::shared_ptr<UserDefaults> store = std::make_shared<MemoryUserDefaults>())
      : stateHandler(std::make_shared<DefaultsSectionStateHandler>(std::move(store))) {}

  // The panel with all three collaborators.
  std::unique_ptr<DiskUsageSectionVC> makeSection(bool loadFromStart) const {
    return std::make_unique<DiskUsageSectionVC>(stateHandler, searchManager, launcher, loadFromStart);
  }

  std::shared_ptr<ScriptedSearchManager> searchManager = std::make_shared<ScriptedSearchManager>();
  std::shared_ptr<ScriptedAppsLauncher> launcher = std::make_shared<ScriptedAppsLauncher>(
      QSet<qint64>{DiskUsageCategory::rawValue(DiskUsageCategoryType::junkFiles)});
  std::shared_ptr<DefaultsSectionStateHandler> stateHandler;
};
