/*
 * Supplies the titles of the action menu, the action buttons and the scan buttons. Each named
 * getter asks StringsBundle for one key, with this class as the template argument, while
 * englishTexts pairs the same keys with their English words. menuItemTitle and actionButtonTitle
 * choose among the getters by action. A new text therefore needs both a getter and a pair, and a
 * new action needs a case in both switches.
 */
#include "selected/ActionTypeContextMenuControllerLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& ActionTypeContextMenuControllerLocalizable::englishTexts() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("RemoveActionButtonTitle"), QStringLiteral("Review & Remove")},
      {QStringLiteral("MoveActionButtonTitle"), QStringLiteral("Review & Move")},
      {QStringLiteral("CopyActionButtonTitle"), QStringLiteral("Review & Copy")},
      {QStringLiteral("RemoveMenuItemTitle"), QStringLiteral("Remove")},
      // Three full stops, not an ellipsis character.
      {QStringLiteral("MoveMenuItemTitle"), QStringLiteral("Move to Folder...")},
      {QStringLiteral("CopyMenuItemTitle"), QStringLiteral("Copy to Folder...")},
      {QStringLiteral("StartScanButtonTitle"), QStringLiteral("Start Scanning")},
      {QStringLiteral("StopScanButtonTitle"), QStringLiteral("Stop Scanning")},
  };
  return texts;
}

QString ActionTypeContextMenuControllerLocalizable::removeActionButtonTitle() {
  // The key must match its entry in englishTexts letter for letter, since no shared constant ties
  // the two together; the same goes for the getters below.
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("RemoveActionButtonTitle");
}
QString ActionTypeContextMenuControllerLocalizable::moveActionButtonTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("MoveActionButtonTitle");
}
QString ActionTypeContextMenuControllerLocalizable::copyActionButtonTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("CopyActionButtonTitle");
}
QString ActionTypeContextMenuControllerLocalizable::removeMenuItemTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("RemoveMenuItemTitle");
}
QString ActionTypeContextMenuControllerLocalizable::moveMenuItemTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("MoveMenuItemTitle");
}
QString ActionTypeContextMenuControllerLocalizable::copyMenuItemTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("CopyMenuItemTitle");
}
// The scan titles depend on no action, so neither of the two switches below leads to them.
QString ActionTypeContextMenuControllerLocalizable::startScanButtonTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("StartScanButtonTitle");
}
QString ActionTypeContextMenuControllerLocalizable::stopScanButtonTitle() {
  return StringsBundle::text<ActionTypeContextMenuControllerLocalizable>("StopScanButtonTitle");
}

// For move this gives the key whose English text is "Move to Folder...", where actionButtonTitle
// gives "Review & Move".
QString ActionTypeContextMenuControllerLocalizable::menuItemTitle(CollectionAction action) {
  switch (action) {
    case CollectionAction::remove:
      return removeMenuItemTitle();
    case CollectionAction::move:
      return moveMenuItemTitle();
    case CollectionAction::copy:
      return copyMenuItemTitle();
  }
  // Reached only by a value outside the three cases, as a cast from a number can produce; the
  // title is then empty.
  return {};
}

QString ActionTypeContextMenuControllerLocalizable::actionButtonTitle(CollectionAction action) {
  // There is no default label, so a compiler can warn here when the enumeration gains an action.
  switch (action) {
    case CollectionAction::remove:
      return removeActionButtonTitle();
    case CollectionAction::move:
      return moveActionButtonTitle();
    case CollectionAction::copy:
      return copyActionButtonTitle();
  }
  return {};
}
