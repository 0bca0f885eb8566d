#pragma once

#include "appstyle/MainMenuDelegate.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class MacOSVersion;
class QAction;
#include <QMenuBar>

// Owns the main menu at start-up: titles its items from its string table,
// lets the menu localiser translate the standard items, sets up the news
// item, and routes the three file commands (show in file manager, Quick
// Look, Get Info) to the views that can perform them now, the Selected list
// being the fallback.
class MainMenuController : public QObject {
  Q_OBJECT

 public:
  explicit MainMenuController(QObject* parent = nullptr);
  ~MainMenuController() override;

  // Titles and localises the menu, registers the sidebar and aims the file
  // items at this controller. Call once the outlets are set.
  virtual void awakeFromNib();

  void addDelegateToArray(const std::shared_ptr<MainMenuDelegate>& delegate);
  std::vector<std::shared_ptr<MainMenuDelegate>> delegates() const;

  // Whether the item may be chosen now: for the three file items, whether
  // some delegate can perform their command; false for anything else aimed
  // at this controller.
  bool validateMenuItem(QAction* item);
  bool isSomeDelegateCanPerformMainMenuAction(MainMenuAction action, QAction* item);
  // Every delegate that can performs the command, in registration order;
  // only when none did, the Selected list, if it can.
  void performForSomeDelegateAction(MainMenuAction action, QObject* sender);
  void fileShowInFinderMenuItemAction(QObject* sender = nullptr);
  void fileGetInfoMenuItemAction(QObject* sender = nullptr);
  void fileQuickLookMenuItemAction(QObject* sender = nullptr);
  void quickLookAction() {}
  // Aims the item at this controller with the command.
  void setItem(QAction* item, MainMenuAction action);
  // Whether the item is aimed at this controller.
  bool isTargetOf(const QAction* item) const;

  // The Preferences item's title: "Settings…" from macOS 13 on (and on
  // Linux, which counts as the newest), "Preferences…" before.
  static QString preferencesTitle(const MacOSVersion& version);

  // Outlets.
  QMenuBar* mainMenu() const { return mainMenu_; }
  void setMainMenu(QMenuBar* menu) { mainMenu_ = menu; }
  std::shared_ptr<MainMenuDelegate> collection() const { return collection_.lock(); }
  void setCollection(const std::weak_ptr<MainMenuDelegate>& collection) { collection_ = collection; }
  std::shared_ptr<MainMenuDelegate> volumesController() const { return volumesController_.lock(); }
  void setVolumesController(const std::weak_ptr<MainMenuDelegate>& controller) { volumesController_ = controller; }

  // The menu items the controller titles and aims, set by the menu's
  // layout.
  struct Items {
    QPointer<QAction> fileShowInFinderMenuItem;
    QPointer<QAction> fileGetInfoMenuItem;
    QPointer<QAction> fileQuickLookMenuItem;
    QPointer<QAction> appNameMenuItem;
    QPointer<QAction> showPreferencesMenuItem;
    QPointer<QAction> showNewsAutomaticallyMenuItem;
    QPointer<QAction> showNewsAutomaticallyAlternateMenuItem;
    QPointer<QAction> helpMenuItem;
    QPointer<QAction> selectedMenuItem;
    QPointer<QAction> selectedMenu;
    QPointer<QAction> scanMenuItem;
    QPointer<QAction> scanCustomFolderMenuItem;
    QPointer<QAction> addFolderFavoritesMenuItem;
    QPointer<QAction> removeFromFavoritesMenuItem;
    QPointer<QAction> foldersOutlineMenuItem;
    QPointer<QAction> biggestFilesMenuItem;
    QPointer<QAction> goToParentFolderMenuItem;
    QPointer<QAction> goToRootFolderMenuItem;
    QPointer<QAction> removeMenuItem;
    QPointer<QAction> moveToFolderMenuItem;
    QPointer<QAction> toFolderCopyMenuItem;
    QPointer<QAction> deselectAllMenuItem;
  };
  Items& items() { return items_; }
  const Items& items() const { return items_; }

 private:
  void titleItems();
  void setUpNewsItems();

  QPointer<QMenuBar> mainMenu_;
  std::weak_ptr<MainMenuDelegate> collection_;
  std::weak_ptr<MainMenuDelegate> volumesController_;
  std::optional<std::vector<std::weak_ptr<MainMenuDelegate>>> delegates_;
  std::vector<std::pair<QPointer<QAction>, MainMenuAction>> targets_;
  Items items_;
};
