/*
 * Wakes the check box's cell once the button is built.
 */
#include "windows/SupportDialogCheckboxButtton.h"

SupportDialogCheckboxButtton::SupportDialogCheckboxButtton(QWidget* parent)
    : PaddedCheckboxButton(cellClass_, cellClass_, parent) {
  cellClass_.awakeFromNib();
}
