#pragma once

#include <QPushButton>

// A plain button with only the link cursor, over its whole area.
class ZVFullDiskAccessWCLinkButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ZVFullDiskAccessWCLinkButton(QWidget* parent = nullptr);
};
