#pragma once

#include <memory>

// The application's busy cursor while it waits for something outside it (the
// desktop's file manager, an opener that takes seconds to answer): shown at
// once when made, and gone at end() or when the object goes, whichever comes
// first. Several may be shown at once. The window stays usable meanwhile.
// Main thread.
class BusyCursor {
 public:
  static std::shared_ptr<BusyCursor> show();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  void end();

 private:
  BusyCursor();

  bool shown_ = true;
};
