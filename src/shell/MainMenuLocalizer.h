#pragma once

#include "runtime/StringsBundle.h"

#include <QSet>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// Translates the standard items of a main menu (the application menu, Edit,
// Window, Help and the like) with the string table "ZVMainMenuLocalizable"
// of its own resource bundle. Only titles that are keys of the bundle's
// English table are translated; a text whose key holds "AppName" gets the
// application's name in place of its "%@". Every other item is handed to the
// caller's block. Submenus are translated depth first; an untitled item or
// separator is skipped together with its submenu.
class MainMenuLocalizer {
 public:
  using CustomItemsLocalizationBlock = std::function<void(QAction* item)>;

  static constexpr const char* kBundleName = "ZVLocalizedMenu_ZVLocalizedMenu.bundle";
  static constexpr const char* kTable = "ZVMainMenuLocalizable";

  // With the application's own bundle; its absence ends the program.
  explicit MainMenuLocalizer(QString appName);
  MainMenuLocalizer(QString appName, StringsBundle bundle);

  // The bundle compiled into the application (or installed beside it).
  static QString packageBundlePath();
  // The keys of an English table's text: the first quoted run of ASCII
  // letters, full stops, spaces and slashes on each line that is not empty
  // and does not begin with "/*".
  static QSet<QString> keysOfEnglishTable(const QString& text);

  const QString& appName() const { return appName_; }
  const QSet<QString>& locelizedStrings() const { return locelizedStrings_; }
  const CustomItemsLocalizationBlock& customItemsLocalizationBlock() const { return customItemsLocalizationBlock_; }

  void localizeWithMenu(QMenu* menu, CustomItemsLocalizationBlock block);
  void localizeWithMenu(QMenuBar* menuBar, CustomItemsLocalizationBlock block);

 private:
  void readKeys();
  void localizeItems(const QList<QAction*>& items);
  QString localizedTitle(const QString& key) const;

  QString appName_;
  StringsBundle bundle_;
  CustomItemsLocalizationBlock customItemsLocalizationBlock_;
  QSet<QString> locelizedStrings_;
};
