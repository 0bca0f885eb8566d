/*
 * Supplies the selection's count text through the localized label for selectedCount_.
 */
#include "foundation/BaseSelectionInfo.h"

#include "foundation/FilesSizeViewControllerLocalizable.h"

QString BaseSelectionInfo::countMetrix() const { return FilesSizeViewControllerLocalizable::itemsCountLabel(selectedCount_); }
