#pragma once

#include <QWidget>

// The failure popover's background: the popup fill image scaled into the
// whole popover, under everything else in it. It keeps the size of the
// frame it is given as parent.
class RemoveErrorControllerBgView : public QWidget {
  Q_OBJECT

 public:
  explicit RemoveErrorControllerBgView(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
