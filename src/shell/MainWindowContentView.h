#pragma once

#include "uikit/NSViewWindowDraggable.h"

// The main window's content view: the window's background image inside a
// rounded outline with the design's gradient border. A press on it moves the
// window.
class MainWindowContentView : public NSViewWindowDraggable {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 32.0;
  static constexpr const char* kBackgroundImage = "mainWindowBackground";

  explicit MainWindowContentView(QWidget* parent = nullptr) : NSViewWindowDraggable(parent) {}

  // Rounds the view's corners from now on; the views inside are cut at the
  // rounded corners too.
  virtual void awakeFromNib();
  double cornerRadius() const { return cornerRadius_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateCornerMask();

  double cornerRadius_ = 0;
};
