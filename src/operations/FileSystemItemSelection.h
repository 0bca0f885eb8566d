#pragma once

#include "operations/CollectionAction.h"
#include "operations/SelectionAvailabilityType.h"

class FileSystemItem;

// Whether an item of the scanned tree may be selected (ticked, collected,
// removed, moved) and which of the Selected list's actions may be applied to
// it directly. The rules keep no state: they read the item, its ancestors'
// collected flags, the protected system paths and the hidden-items setting
// anew at each call, on the main thread.
namespace FileSystemItemSelection {

SelectionAvailabilityType selectionAvailability(const FileSystemItem& item);
bool isItemSelectable(const FileSystemItem& item);
// Remove and move need a selectable item; copy is also allowed for protected
// system items and for anything inside a hidden folder, but never for an
// item inside a collected folder.
bool canPerformWithAction(const FileSystemItem& item, CollectionAction action);

}  // namespace FileSystemItemSelection
