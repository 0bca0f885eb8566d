/*
 * Wakes the check box's own cell once it has been constructed.
 */
#include "promo/ZVMediaResourcesCheckboxButtton.h"

ZVMediaResourcesCheckboxButtton::ZVMediaResourcesCheckboxButtton(QWidget* parent)
    : PaddedCheckboxButton(cellClass_, cellClass_, parent) {
  cellClass_.awakeFromNib();
}
