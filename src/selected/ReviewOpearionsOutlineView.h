#pragma once

#include <QTreeView>

// The review sheet's outline of the run's items and sections.
class ReviewOpearionsOutlineView : public QTreeView {
 public:
  explicit ReviewOpearionsOutlineView(QWidget* parent = nullptr) : QTreeView(parent) {}
};
