/*
 * Decides from an item's flags and path whether it can be selected, and builds on that answer to
 * decide which actions may be applied. Copy gets a second chance where selection is locked, while
 * remove and move do not.
 */
#include "operations/FileSystemItemSelection.h"

#include "foundation/RateDialog.h"
#include "operations/SystemFilesChecker.h"
#include "scan/FileSystemItem.h"
#include "scan/SpecialSystemItem.h"

namespace {

bool isDirectory(const FileSystemItem& item) { return item.isDir() && !item.isPack(); }

bool isSystemPath(const FileSystemItem& item) { return SystemFilesChecker::isSystemFile(item.fullPath()); }

}  // namespace

namespace FileSystemItemSelection {

// The first test that holds decides; the item's own collected flag plays no
// part, so a collected item stays selectable and can be taken out again.
SelectionAvailabilityType selectionAvailability(const FileSystemItem& item) {
  using Type = SelectionAvailabilityType;
  if (item.isParentCollected()) return Type::locked(SelectionLockReason::topSelected());
  if (isSystemPath(item)) return Type::locked(SelectionLockReason::isSystem(isDirectory(item)));
  if (dynamic_cast<const SpecialSystemItem*>(&item)) return Type::locked(SelectionLockReason::specialSystemItem());
  // The locks up to here precede the hidden tests because those return available at once when the
  // setting allows it, which would skip any lock placed after them.
  if (item.isCloudStored()) return Type::locked(SelectionLockReason::isCloudStored());
  if (item.isHiddenFlag()) {
    if (RateDialog::allowRemovingHiddenFiles()) return Type::available();
    return Type::locked(SelectionLockReason::isHidden(isDirectory(item)));
  }
  if (item.isTopHiddenFlag()) {
    if (RateDialog::allowRemovingHiddenFiles()) return Type::available();
    return Type::locked(SelectionLockReason::isTopHidden(isDirectory(item)));
  }
  return Type::available();
}

bool isItemSelectable(const FileSystemItem& item) { return selectionAvailability(item).isAvailable(); }

bool canPerformWithAction(const FileSystemItem& item, CollectionAction action) {
  if (isItemSelectable(item)) return true;
  if (action != CollectionAction::copy) return false;
  // Tested before the two exceptions below, so a system item inside a collected folder is still
  // refused.
  if (item.isParentCollected()) return false;
  if (isSystemPath(item)) return true;
  // An item with only the hidden flag is refused here while the setting is off; one with the top
  // hidden flag may be copied.
  return item.isTopHiddenFlag();
}

}  // namespace FileSystemItemSelection
