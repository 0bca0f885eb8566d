#pragma once

#include "appstyle/DockTile.h"

// The running application's tile: its window icon (what task bars and
// window switchers show) and its launcher entry on the session bus.
class ApplicationDockTile : public DockTile {
 public:
  static constexpr int kIconSide = 128;

  QImage applicationIconImage() const override;
  void setApplicationIconImage(const QImage& image) override;
  void setLauncherProgress(double progress, bool visible) override;
};
