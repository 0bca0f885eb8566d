#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "operations/CollectionAction.h"

// The texts of the action menu, of the action buttons and of the scan
// buttons (string table "ActionTypeContextMenuControllerLocalizable"), each
// with its English fallback.
class ActionTypeContextMenuControllerLocalizable {
 public:
  static constexpr const char* kTable = "ActionTypeContextMenuControllerLocalizable";

  static QString removeActionButtonTitle();
  static QString moveActionButtonTitle();
  static QString copyActionButtonTitle();
  static QString removeMenuItemTitle();
  static QString moveMenuItemTitle();
  static QString copyMenuItemTitle();
  static QString startScanButtonTitle();
  static QString stopScanButtonTitle();

  // The menu item and the action button titles of an action.
  static QString menuItemTitle(CollectionAction action);
  static QString actionButtonTitle(CollectionAction action);

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
