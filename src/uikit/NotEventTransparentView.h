#pragma once

#include <QWidget>

// A view that swallows every pointer, wheel, key and tablet event that
// reaches it, so none reaches the views below it or its parent. Laid over a
// window's content, it blocks input to that content.
class NotEventTransparentView : public QWidget {
  Q_OBJECT

 public:
  explicit NotEventTransparentView(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  bool event(QEvent* event) override;
};
