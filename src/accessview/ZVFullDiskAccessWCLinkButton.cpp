/*
 * Sets the pointing hand and leaves everything else to QPushButton.
 */
#include "accessview/ZVFullDiskAccessWCLinkButton.h"

ZVFullDiskAccessWCLinkButton::ZVFullDiskAccessWCLinkButton(QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
}
