#include "selected/RemoveListViewController.h"

// The review list's outline: its rows, sections and item commands.

void RemoveListViewController::setUpOutline() {}

void RemoveListViewController::reloadOutline() {}

void RemoveListViewController::operationsGroupDidChangeExpandState() {}

std::optional<QUrl> RemoveListViewController::itemURL(const OperationItem& item) const {
  (void)item;
  return std::nullopt;
}

bool RemoveListViewController::canPerformContextAction(RemoveListContextMenuType type) const {
  (void)type;
  return false;
}

void RemoveListViewController::performContextAction(RemoveListContextMenuType type,
                                                    RemoveListOutlineViewSelectionType selection) {
  (void)type;
  (void)selection;
}

void RemoveListViewController::showInFinder(RemoveListOutlineViewSelectionType selection) { (void)selection; }

void RemoveListViewController::showInfo(RemoveListOutlineViewSelectionType selection) { (void)selection; }

void RemoveListViewController::quickLook(RemoveListOutlineViewSelectionType selection) { (void)selection; }

void RemoveListViewController::revealDestination() {}
