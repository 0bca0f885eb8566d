/*
 * Passes the attach-report preference straight through to RateDialog, keeping no copy, so each
 * read asks again.
 */
#include "windows/RateDialogAttachProfileData.h"

#include "foundation/RateDialog.h"

bool RateDialogAttachProfileData::isNeedToAttachProfileReport() const {
  return RateDialog::isNeedToAttachProfileReport();
}

void RateDialogAttachProfileData::setIsNeedToAttachProfileReport(bool value) {
  RateDialog::setIsNeedToAttachProfileReport(value);
}
