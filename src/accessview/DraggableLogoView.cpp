/*
 * Gives the logo drag source the running application's address and a full disk access check that
 * probes afresh on each call.
 */
#include "accessview/DraggableLogoView.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/ApplicationBundle.h"

DraggableLogoView::DraggableLogoView(QWidget* parent)
    : LogoDragSourceView(parent), bundleUrl_(ApplicationBundle::mainBundleURL()) {}

bool DraggableLogoView::isAccessGranted() const {
  return SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk);
}
