#pragma once

#include <QSet>
#include <vector>

#include "promo/DiskUsageAppsLauncher.h"

// A launcher that opens nothing: it notes every launch and answers from its
// script which products are installed.
class ScriptedAppsLauncher : public DiskUsageAppsLauncher {
 public:
  explicit ScriptedAppsLauncher(QSet<qint64> installed = {}) : installed_(std::move(installed)) {}

  void launchApp(qint64 category) override { launches_.push_back(category); }
  bool ifAppExistForType(qint64 category) override { return installed_.contains(category); }

  void setInstalled(QSet<qint64> installed) { installed_ = std::move(installed); }
  const std::vector<qint64>& launches() const { return launches_; }

 private:
  QSet<qint64> installed_;
  std::vector<qint64> launches_;
};
