#pragma once

#include <QImage>

// The application's icon in the dock or task bar: the picture and the
// progress bar the launcher shows for it.
class DockTile {
 public:
  virtual ~DockTile() = default;
  virtual QImage applicationIconImage() const = 0;
  virtual void setApplicationIconImage(const QImage& image) = 0;
  // The launcher's own progress bar: `progress` from 0 to 1, shown or not.
  virtual void setLauncherProgress(double progress, bool visible) = 0;
};
