#pragma once

#include <QTreeView>

// A table that the wheel and the trackpad do not scroll: wheel events over
// it are swallowed, so neither it nor a scroll area around it moves.
class NotScrollableTableView : public QTreeView {
  Q_OBJECT

 public:
  using QTreeView::QTreeView;

 protected:
  void wheelEvent(QWheelEvent* event) override;
};
