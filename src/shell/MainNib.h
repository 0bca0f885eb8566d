#pragma once

#include "diagram/DiagramCommands.h"
#include "shell/p1AppDelegate.h"

#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AppMainWindow;
class CSTreeController;
class DoCollectionController;
class SelectedCommandsLink;
class SelectedPanelView;
class DiagramAnimLayer;
class FFoldersController;
class FlashingLabel;
class ListProxyController;
class MainWindowContent;
class PanelController;
class QuitAfterCurrentItem;
class RadialController;
class RadialResizeDelegate;
class RecentsController;
class VolumesTableController;
class MainContentContainer;
class MainMenuController;
class MainWindowContentView;
class NoScannedVolumeViewController;
class QAction;
class QMenu;
class QMenuBar;
class StartScanningInLaunchedAppManager;

// The objects the application starts with, made and connected as the main
// layout gives them: the delegate, the main window with its content view
// and content container, and the main menu with its controller.
//
// A menu item acts only once something is set as its target; an item
// without a target is disabled while its menu is open. Items are found by
// their layout names ("scanMenuItem", "quitMenuItem", ...).
class MainNib {
 public:
  MainNib(StartScanningInLaunchedAppManager& launchManager, p1AppDelegate::Scheduler scheduler);
  ~MainNib();
  MainNib(const MainNib&) = delete;
  MainNib& operator=(const MainNib&) = delete;

  // Wakes the objects in the order the layout wakes them.
  void awake();

  p1AppDelegate& delegate() { return *delegate_; }
  AppMainWindow& window() { return *window_; }
  MainWindowContentView& contentView() { return *contentView_; }
  MainContentContainer& contentContainer() { return *contentContainer_; }
  // Where the window's normal content goes.
  QWidget& normalContent() { return *normalContent_; }
  QMenuBar& menuBar() { return *menuBar_; }
  MainWindowContent& mainContent() { return *mainContent_; }
  const std::shared_ptr<CSTreeController>& treeController() const { return treeController_; }
  const std::shared_ptr<VolumesTableController>& volumesController() const { return volumesController_; }
  const std::shared_ptr<RadialController>& radialController() const { return radialController_; }
  const std::shared_ptr<NoScannedVolumeViewController>& rightPane() const { return rightPane_; }
  const std::shared_ptr<ListProxyController>& listProxyController() const { return listProxyController_; }
  MainMenuController& menuController() { return *menuController_; }
  const std::shared_ptr<DoCollectionController>& collection() const { return collection_; }
  SelectedPanelView* selectedPanel() const { return selectedPanel_; }

  QAction* item(const QString& name) const { return items_.value(name); }
  QList<QMenu*> menus() const;
  // Makes `action` what the item does.
  void setTarget(QAction* item, std::function<void()> action);
  bool hasTarget(const QAction* item) const { return targeted_.contains(item); }
  // Whether the item may be chosen now.
  bool validateMenuItem(QAction* item);
  // Enables and disables a menu's items as validation answers.
  void validateMenu(QMenu* menu);

 private:
  void buildWindow();
  void buildMenu();
  QMenu* addMenu(const QString& name, const QString& title);
  QMenu* addSubmenu(QMenu* parent, const QString& name, const QString& title);
  // Validates the menu's items when it opens.
  void watchMenu(QMenu* menu);
  // The diagram's commands in the Selected menu's "Diagram" submenu.
  void buildDiagramMenu(QMenu* selected);
  static const std::vector<std::pair<const char*, DiagramCommands::Command>>& diagramMenuCommands();
  QAction* addItem(QMenu* menu, const QString& name, const QString& title, const QKeySequence& shortcut = {});
  void connectStandardItems();
  void buildControllers();
  void connectControllerItems();
  // The Selected list, its panel and its menu items.
  void buildSelectedList();
  // Delete as a second key of Remove, where a list or the diagram has the
  // keyboard.
  void connectDeleteKey();
  void connectSelectedItems();
  // The review sheet on the content container, and the running operation's
  // label in the diagram's centre.
  void connectReviewSheet();
  // About, Settings and Show News act once their windows are given (before
  // waking).
  // The Preferences, About and support windows the main window's commands
  // open.
  void connectWindows();
  void connectWindowItems();
  void copyFromFocus();

  std::unique_ptr<p1AppDelegate> delegate_;
  AppMainWindow* window_;
  MainWindowContentView* contentView_;
  MainContentContainer* contentContainer_;
  QWidget* normalContent_;
  QMenuBar* menuBar_;
  MainMenuController* menuController_;
  QHash<QString, QAction*> items_;
  QSet<const QAction*> targeted_;
  // Items whose state the main window controller decides.
  QHash<const QAction*, int> treeCommands_;
  // Items whose state the diagram decides.
  QHash<const QAction*, int> diagramCommands_;
  MainWindowContent* mainContent_ = nullptr;
  std::shared_ptr<FFoldersController> favourites_;
  std::shared_ptr<RecentsController> recents_;
  std::shared_ptr<VolumesTableController> volumesController_;
  std::shared_ptr<RadialController> radialController_;
  // The splitter holds its delegate weakly.
  std::shared_ptr<RadialResizeDelegate> resizeDelegate_;
  std::shared_ptr<PanelController> panelController_;
  std::shared_ptr<DiagramAnimLayer> animLayer_;
  std::shared_ptr<CSTreeController> treeController_;
  std::shared_ptr<NoScannedVolumeViewController> rightPane_;
  // Shared with the Selected list, which reloads the lists through it.
  std::shared_ptr<ListProxyController> listProxyController_;
  std::shared_ptr<DoCollectionController> collection_;
  std::shared_ptr<SelectedCommandsLink> selectedLink_;
  SelectedPanelView* selectedPanel_ = nullptr;
  // The diagram holds it weakly; the diagram's view owns the widget.
  std::shared_ptr<FlashingLabel> operationLabel_;
  // Items whose state the Selected list decides.
  QHash<const QAction*, int> selectedCommands_;
  // Holds a quit back until a running operation has ended its item.
  std::unique_ptr<QuitAfterCurrentItem> quitGuard_;
};
