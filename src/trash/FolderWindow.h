#pragma once

#include <functional>

// Lets an entry leave its folder, or come back to it, for a moment: asked
// right before the few calls that change the folder (making the place the
// entry is taken to, the rename, a put back, removing that place), and told
// right after, so that whatever keeps the folder shut (its immutable or
// append-only flag) is lifted for those calls alone.
class FolderWindow {
 public:
  virtual ~FolderWindow() = default;
  // 0, or the errno of why the folder cannot be opened now.
  virtual int open() = 0;
  virtual void close() = 0;
  // Lets the entry itself leave (lifts its own flags), asked right before
  // the rename that takes it out, once the window is open, where nothing
  // writes those flags down first (an entry taken aside has its own lifted
  // by AsideFolder, which records them): 0, or the errno.
  virtual int openEntry() { return 0; }

  // Runs `calls` (answering 0 or an errno) with `window`, when there is one,
  // opened right before and closed right after: their answer, or why the
  // window did not open.
  static int around(FolderWindow* window, const std::function<int()>& calls) {
    if (window) {
      if (const int error = window->open()) {
        window->close();
        return error;
      }
    }
    const int error = calls();
    if (window) window->close();
    return error;
  }
};
