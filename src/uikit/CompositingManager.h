#pragma once

#include <memory>

// Whether a compositing manager blends the desktop's windows. Without one
// (plain X11, a bare virtual X server) the see-through pixels of a window
// show black, so a window with a shape of its own must be cut by a mask
// instead.
class CompositingManager {
 public:
  virtual ~CompositingManager() = default;
  virtual bool isRunning() const = 0;

  // The one the application asks: the display server's answer, until a test
  // puts a double in its place (null brings the real one back).
  static std::shared_ptr<CompositingManager> shared();
  static void setShared(std::shared_ptr<CompositingManager> manager);
};
