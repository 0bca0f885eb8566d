#pragma once

#include "platform/DesktopOpener.h"

#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Opens the first of several addresses that the desktop really opens, trying
// them one after the other. `done` hears which one opened, or none when none
// did (or there was none), so that a press never ends in silence.
class FullDiskAccessPaneOpener {
 public:
  FullDiskAccessPaneOpener() = delete;

  using Done = std::function<void(const std::optional<QUrl>& opened)>;
  static void open(std::vector<QUrl> addresses, Done done,
                   std::chrono::milliseconds graceTime = DesktopOpener::kGraceTime);
};
