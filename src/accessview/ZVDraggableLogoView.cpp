/*
 * Starts the logo with the running application's bundle and leaves the access question to
 * ZVFullDiskAccessManager.
 */
#include "accessview/ZVDraggableLogoView.h"

#include "accessview/ZVFullDiskAccessManager.h"

ZVDraggableLogoView::ZVDraggableLogoView(QWidget* parent)
    : LogoDragSourceView(parent), bundle_(ApplicationBundle::main()) {}

bool ZVDraggableLogoView::isAccessGranted() const { return ZVFullDiskAccessManager::fullAccessGranted(); }
