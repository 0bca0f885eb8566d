#pragma once

#include "promo/ZVMediaResourcesCheckboxCell.h"
#include "uikit/PaddedCheckboxButton.h"

// The media-resources dialog's do-not-show-again check box, drawn by its
// own padded cell.
class ZVMediaResourcesCheckboxButtton : public PaddedCheckboxButton {
  Q_OBJECT

 public:
  explicit ZVMediaResourcesCheckboxButtton(QWidget* parent = nullptr);

  const ZVMediaResourcesCheckboxCell& cellClass() const { return cellClass_; }

 private:
  ZVMediaResourcesCheckboxCell cellClass_;
};
