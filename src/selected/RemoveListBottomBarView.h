#pragma once

#include <QWidget>

// The review sheet's bottom bar background: its whole bounds replaced by
// the translucent dark fill (FigmaColor 19).
class RemoveListBottomBarView : public QWidget {
 public:
  explicit RemoveListBottomBarView(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};
