#pragma once

#include <memory>
#include <vector>

#include "promo/DiskUsageSectionStateHandler.h"
#include "settings/UserDefaults.h"

// Keeps the panel's expanded flag in a user-defaults store under
// "isDiskUsageSectionExpanded" (false while the key holds nothing), and
// notes every value written, in order.
class DefaultsSectionStateHandler : public DiskUsageSectionStateHandler {
 public:
  static constexpr const char* kKey = "isDiskUsageSectionExpanded";

  explicit DefaultsSectionStateHandler(std::shared_ptr<UserDefaults> store) : store_(std::move(store)) {}

  bool isDiskUsageSectionExpanded() const override;
  void setIsDiskUsageSectionExpanded(bool expanded) override;

  const std::vector<bool>& writes() const { return writes_; }
  UserDefaults& store() const { return *store_; }

 private:
  std::shared_ptr<UserDefaults> store_;
  std::vector<bool> writes_;
};
