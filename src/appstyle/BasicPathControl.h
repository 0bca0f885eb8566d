#pragma once

#include "appstyle/BasicPathCell.h"

#include <QWidget>
#include <memory>

// A control that shows a path through its path cell, which draws the
// component cells across the control's whole rectangle.
class BasicPathControl : public QWidget {
  Q_OBJECT

 public:
  explicit BasicPathControl(QWidget* parent = nullptr);
  ~BasicPathControl() override;

  BasicPathCell& pathCell() const { return *cell_; }
  // Puts `cell` in place of the current path cell; it shows the same
  // components, in cells of its own class. A null cell is ignored.
  void setPathCell(std::unique_ptr<BasicPathCell> cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<BasicPathCell> cell_;
};
