#pragma once

#include <QWidget>

// A background of the review sheet.
class RemoveListBottomBarView : public QWidget {
 public:
  explicit RemoveListBottomBarView(QWidget* parent = nullptr) : QWidget(parent) {}
};
