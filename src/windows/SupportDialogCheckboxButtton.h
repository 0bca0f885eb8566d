#pragma once

#include "uikit/PaddedCheckboxButton.h"
#include "windows/SupportDialogCheckboxCell.h"

// The support dialog's attach check box, drawn by its own padded cell.
class SupportDialogCheckboxButtton : public PaddedCheckboxButton {
  Q_OBJECT

 public:
  explicit SupportDialogCheckboxButtton(QWidget* parent = nullptr);

  const SupportDialogCheckboxCell& cellClass() const { return cellClass_; }

 private:
  SupportDialogCheckboxCell cellClass_;
};
