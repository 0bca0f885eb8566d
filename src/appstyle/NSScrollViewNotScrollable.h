#pragma once

#include <QScrollArea>

// A scroll area the wheel and the trackpad do not scroll: wheel events over
// it are swallowed, neither moving its content nor reaching the views
// around it. Code may still move the content.
class NSScrollViewNotScrollable : public QScrollArea {
  Q_OBJECT

 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* event) override;
};
