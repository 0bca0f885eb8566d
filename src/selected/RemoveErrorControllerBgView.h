#pragma once

#include <QWidget>

// The failure popover's background: the popup fill image scaled into the
// whole popover, under everything else in it.
class RemoveErrorControllerBgView : public QWidget {
  Q_OBJECT

 public:
  explicit RemoveErrorControllerBgView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
