#pragma once

#include <QPointer>
#include <memory>

class QWidget;
class TransparentWindowKeyMainAcceptable;
class TransparentWindowContentView;

// Owns one transparent window that can take the keyboard, whose content
// view is a TransparentWindowContentView filling it: the host window over
// which plain sheets are shown.
class TransparentWindowController {
 public:
  TransparentWindowController();
  ~TransparentWindowController();
  TransparentWindowController(const TransparentWindowController&) = delete;
  TransparentWindowController& operator=(const TransparentWindowController&) = delete;

  // Null once something else destroyed the window.
  TransparentWindowKeyMainAcceptable* window() const;
  TransparentWindowContentView* contentView() const;

 private:
  QPointer<TransparentWindowKeyMainAcceptable> window_;
  QPointer<TransparentWindowContentView> contentView_;
};
