#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Calls back after each resize of a view, for as long as the view or the
// observer lives (the observer is the view's child).
class ViewResizeObserver : public QObject {
 public:
  ViewResizeObserver(QWidget& view, std::function<void()> resized);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> resized_;
};
