#pragma once

#include <QWidget>

// A background of the review sheet.
class RemoveListUnderBlurView : public QWidget {
 public:
  explicit RemoveListUnderBlurView(QWidget* parent = nullptr) : QWidget(parent) {}
};
