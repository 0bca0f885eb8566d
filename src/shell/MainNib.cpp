/*
 * Puts together the main window, its menu bar and the controllers behind them, and routes the menu
 * commands. The constructor builds in a fixed order, since later steps look up menu items by name
 * and pass on controllers made by earlier ones; awake() is a second phase that starts the finished
 * graph. Commands wired with setTarget() are checked by validateMenuItem() at the moment they
 * fire, and side tables remember which controller's command an item stands for. The views belong
 * to the window, so the destructor lets go of the controllers that use them first.
 */
#include "shell/MainNib.h"

#include "accessview/GrantAccessFactory.h"
#include "appstyle/MainContentContainer.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/QMProgressIndicator.h"
#include "diagram/AnimView.h"
#include "diagram/DiagramCommands.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "diagram/PanelController.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "foundation/PathsGenerator.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyController.h"
#include "lists/ListsServices.h"
#include "lists/OutlineColumnsController.h"
#include "promo/KelvetDialogWC.h"
#include "promo/PromoManager.h"
#include "promo/PromotionCover.h"
#include "scan/FFoldersController.h"
#include "scan/FileSystemItem.h"
#include "scan/RecentsController.h"
#include "selected/CollectionDropView.h"
#include "selected/DoCollectionController.h"
#include "selected/DropView.h"
#include "selected/FlashingLabel.h"
#include "selected/RemoveListPresenterOpener.h"
#include "selected/SelectedPanelView.h"
#include "shell/AppMainWindow.h"
#include "shell/CSTreeController.h"
#include "shell/MainMenuController.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowContentView.h"
#include "shell/MainWindowLayout.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/QuitAfterCurrentItem.h"
#include "shell/RadialResizeDelegate.h"
#include "shell/ScanAccessAlertsLink.h"
#include "shell/ScanningStateObserver.h"
#include "shell/SelectedCommandsLink.h"
#include "shell/VolumesTableController.h"
#include "uikit/WindowStyle.h"
#include "windows/AboutFactory.h"
#include "windows/PreferencesWC.h"
#include "windows/SupportDialogWindowPresenter.h"
#include "windows/ZVAboutWC.h"
#include "windows/ZVSupportDialogWC.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace {

// The screen's room for windows (none without a screen).
QRect availableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The Selected list's run, as a quit waits for it.
QuitAfterCurrentItem::Run runOfSelectedList(std::weak_ptr<DoCollectionController> list) {
  // Both callbacks hold the list weakly, so a waiting quit does not keep it alive. A list that is
  // gone counts as not processing.
  return {[list] {
            const auto collection = list.lock();
            return collection && collection->commands().isProcessingFiles();
          },
          [list](std::function<void()> settled) {
            if (const auto collection = list.lock()) {
              collection->commands().finishCurrentItem(std::move(settled));
            } else {
              // With no list there is nothing to wait for, yet the callback must still be called:
              // the quit goes on only once it has been told that the run has settled.
              settled();
            }
          }};
}

// A plain menu bar that sits on the window's dark background. Its overflow
// button, which holds the menus the bar has no room for, looks like the
// menu titles beside it.
const char* const kMenuBarStyle =
    "QMenuBar { background: transparent; color: rgba(255, 255, 255, 0.86); }"
    "QMenuBar::item { padding: 3px 8px; background: transparent; border-radius: 4px; }"
    "QMenuBar::item:selected { background: rgba(255, 255, 255, 0.14); }"
    "QMenuBar QToolButton#qt_menubar_ext_button { color: rgba(255, 255, 255, 0.86); background: transparent;"
    " border: none; border-radius: 4px; padding: 0px; }"
    "QMenuBar QToolButton#qt_menubar_ext_button:hover, QMenuBar QToolButton#qt_menubar_ext_button:pressed"
    " { background: rgba(255, 255, 255, 0.14); }";

// The overflow button shows a "»" in the titles' font and colour instead of
// the style's arrow image, which is drawn dark for light bars.
void styleMenuBarOverflow(QMenuBar& menuBar) {
  auto* overflow = menuBar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  // The button is found by the object name Qt gives it internally. If a Qt build names it
  // otherwise, the bar simply keeps the style's arrow.
  if (!overflow) return;
  overflow->setToolButtonStyle(Qt::ToolButtonTextOnly);
  overflow->setText(QStringLiteral("\u00BB"));
}

}  // namespace

MainNib::MainNib(StartScanningInLaunchedAppManager& launchManager, p1AppDelegate::Scheduler scheduler)
    : delegate_(std::make_unique<p1AppDelegate>(launchManager, std::move(scheduler))) {
  // The menu comes after the window because it is the window's child and borrows its full screen
  // action. The standard items need the menu, the controllers need the views and the menu
  // controller, and the Selected list needs the tree, the diagram and the right pane. The Delete
  // key comes last, as it needs both the Remove item and the right pane.
  buildWindow();
  buildMenu();
  connectStandardItems();
  buildControllers();
  connectControllerItems();
  buildSelectedList();
  connectSelectedItems();
  connectDeleteKey();
}

MainNib::~MainNib() {
  // The controllers stop their work before the window's views go.
  operationLabel_.reset();
  // Resetting drops this object's share of the controller; the controller ends here if nobody else
  // holds one.
  treeController_.reset();
  collection_.reset();
  // Qt deletes child widgets together with their parent, so this one delete also takes the content
  // views, the diagram and the operation label. None of them may be deleted separately after it.
  delete window_;
}

void MainNib::buildWindow() {
  // Within the screen's available area at any scale factor.
  const QRect available = availableScreenArea();
  // The frame and the minimum size below are worked out from the same available area, so the two
  // agree on a small screen. Without a screen both are given an empty rectangle.
  window_ = new AppMainWindow(MainWindowLayout::initialFrame(available),
                              WindowStyleMask::titled | WindowStyleMask::closable | WindowStyleMask::miniaturizable |
                                  WindowStyleMask::resizable);
  window_->setMinimumSize(MainWindowLayout::minimumSizeWithin(available));
  contentView_ = new MainWindowContentView;
  // The widgets are nested one in another: content view, content container, normal content, main
  // content. Each level has a grid with one cell and no margins, so the innermost widget fills the
  // window and follows its size.
  auto* layout = new QGridLayout(contentView_);
  layout->setContentsMargins(0, 0, 0, 0);
  contentContainer_ = new MainContentContainer(contentView_);
  layout->addWidget(contentContainer_, 0, 0);
  auto* containerLayout = new QGridLayout(contentContainer_);
  containerLayout->setContentsMargins(0, 0, 0, 0);
  normalContent_ = new QWidget(contentContainer_);
  containerLayout->addWidget(normalContent_, 0, 0);
  auto* normalLayout = new QGridLayout(normalContent_);
  normalLayout->setContentsMargins(0, 0, 0, 0);
  mainContent_ = new MainWindowContent(normalContent_);
  normalLayout->addWidget(mainContent_, 0, 0);
  // The container is told which child is its normal content; the grid above only gives that child
  // its place.
  contentContainer_->setContentView(normalContent_);
  window_->setContentView(contentView_);
  delegate_->setWindow(window_);
}

QMenu* MainNib::addMenu(const QString& name, const QString& title) {
  QMenu* menu = menuBar_->addMenu(title);
  // A menu is registered by the action that stands for it in the bar, so item() finds menus and
  // plain items alike. Names share one table and must be unique: a second insert under the same
  // name would replace the first.
  items_.insert(name, menu->menuAction());
  watchMenu(menu);
  return menu;
}

QMenu* MainNib::addSubmenu(QMenu* parent, const QString& name, const QString& title) {
  QMenu* menu = parent->addMenu(title);
  menu->menuAction()->setObjectName(name);
  items_.insert(name, menu->menuAction());
  watchMenu(menu);
  return menu;
}

void MainNib::watchMenu(QMenu* menu) {
  // Validation runs just before the menu is drawn, so enabled states and titles are current on
  // each opening. The menu is also the context object, which ends the connection when the menu is
  // deleted.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { validateMenu(menu); });
  // Closed, every item with a target takes its shortcut again; a key then
  // acts only where the item's validation allows it (setTarget()).
  QObject::connect(menu, &QMenu::aboutToHide, menu, [this, menu] {
    // Qt ignores the shortcut of a disabled action. An item greyed by validation while the menu
    // was open would otherwise keep its key dead until the menu was opened again, even if the
    // command had become possible meanwhile.
    for (QAction* action : menu->actions()) {
      if (!action->menu() && !action->isSeparator()) action->setEnabled(hasTarget(action));
    }
  });
}

QAction* MainNib::addItem(QMenu* menu, const QString& name, const QString& title, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(title);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  // An item starts disabled and stays so until something gives it a target, so a command that was
  // never wired cannot be chosen and its key does nothing.
  action->setEnabled(false);
  items_.insert(name, action);
  return action;
}

void MainNib::buildMenu() {
  menuBar_ = new QMenuBar(window_);
  // The bar is kept inside the window instead of going to a system-wide menu, where the style
  // sheet below would have no effect.
  menuBar_->setNativeMenuBar(false);
  menuBar_->setStyleSheet(QString::fromLatin1(kMenuBarStyle));
  // Qt creates the overflow button together with the bar, so it can already be found here, before
  // the first menu is added.
  styleMenuBarOverflow(*menuBar_);
  QMenu* app = addMenu(QStringLiteral("appNameMenuItem"), QStringLiteral("AppName"));
  addItem(app, QStringLiteral("aboutMenuItem"), QStringLiteral("About AppName"));
  app->addSeparator();
  addItem(app, QStringLiteral("showPreferencesMenuItem"), QStringLiteral("Preferences"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
  addItem(app, QStringLiteral("showNewsAutomaticallyMenuItem"), QStringLiteral("Show News Automatically"),
          QKeySequence(Qt::CTRL | Qt::Key_N));
  auto* alternate = new QWidgetAction(app);
  alternate->setObjectName(QStringLiteral("showNewsAutomaticallyAlternateMenuItem"));
  alternate->setText(QStringLiteral("Show News"));
  // It takes no room in the menu, so its key is the way to it.
  alternate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // Disabled like the items of addItem(); connectWindowItems() gives it its target if there is a
  // window for the news to open in.
  alternate->setEnabled(false);
  app->addAction(alternate);
  items_.insert(alternate->objectName(), alternate);
  app->addSeparator();
  // Quit is the last item to go in before the loop below, which reaches just the actions present
  // at that moment. An item added to this menu after the loop would keep the default context and
  // answer its key in its own window only.
  addItem(app, QStringLiteral("quitMenuItem"), QStringLiteral("Quit AppName"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The application's own commands answer their keys in every window of
  // the application (Preferences, About, News), not only in this one.
  for (QAction* command : app->actions()) command->setShortcutContext(Qt::ApplicationShortcut);

  QMenu* file = addMenu(QStringLiteral("fileMenuItem"), QStringLiteral("File"));
  addItem(file, QStringLiteral("scanMenuItem"), QStringLiteral("Scan"), QKeySequence(Qt::CTRL | Qt::Key_R));
  addItem(file, QStringLiteral("scanCustomFolderMenuItem"), QStringLiteral("Scan Custom Folder"),
          QKeySequence(Qt::CTRL | Qt::Key_O));
  file->addSeparator();
  addItem(file, QStringLiteral("fileShowInFinderMenuItem"), QStringLiteral("Show in File Manager"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  addItem(file, QStringLiteral("fileQuickLookMenuItem"), QStringLiteral("Preview"), QKeySequence(Qt::CTRL | Qt::Key_Y));
  addItem(file, QStringLiteral("fileGetInfoMenuItem"), QStringLiteral("Properties"), QKeySequence(Qt::CTRL | Qt::Key_I));
  file->addSeparator();
  addItem(file, QStringLiteral("addFolderFavoritesMenuItem"), QStringLiteral("Add to Favorites"),
          QKeySequence(Qt::CTRL | Qt::Key_D));
  addItem(file, QStringLiteral("removeFromFavoritesMenuItem"), QStringLiteral("Remove from Favorites"));
  file->addSeparator();
  addItem(file, QStringLiteral("closeMenuItem"), QStringLiteral("Close Window"), QKeySequence(Qt::CTRL | Qt::Key_W));

  QMenu* edit = addMenu(QStringLiteral("editMenuItem"), QStringLiteral("Edit"));
  addItem(edit, QStringLiteral("copyMenuItem"), QStringLiteral("Copy"), QKeySequence::Copy);

  QMenu* view = addMenu(QStringLiteral("viewMenuItem"), QStringLiteral("View"));
  addItem(view, QStringLiteral("foldersOutlineMenuItem"), QStringLiteral("Outline"), QKeySequence(Qt::CTRL | Qt::Key_1));
  addItem(view, QStringLiteral("biggestFilesMenuItem"), QStringLiteral("Biggest"), QKeySequence(Qt::CTRL | Qt::Key_2));
  view->addSeparator();
  addItem(view, QStringLiteral("goToParentFolderMenuItem"), QStringLiteral("Parent Folder"),
          QKeySequence(Qt::CTRL | Qt::Key_Up));
  addItem(view, QStringLiteral("goToRootFolderMenuItem"), QStringLiteral("Root Folder"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
  view->addSeparator();
  // This action belongs to the window, which also carries it out, so it does not pass through
  // addItem() and is not disabled here. connectStandardItems() records it as targeted without
  // connecting a handler; otherwise closing the View menu would disable it together with F11.
  QAction* fullScreen = window_->customToggleFullScreenAction();
  fullScreen->setObjectName(QStringLiteral("customToggleFullScreenMenuItem"));
  fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
  view->addAction(fullScreen);
  items_.insert(fullScreen->objectName(), fullScreen);

  QMenu* selected = addMenu(QStringLiteral("selectedMenuItem"), QStringLiteral("Selected"));
  addItem(selected, QStringLiteral("removeMenuItem"), QStringLiteral("Remove"), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  addItem(selected, QStringLiteral("moveToFolderMenuItem"), QStringLiteral("Move"));
  addItem(selected, QStringLiteral("toFolderCopyMenuItem"), QStringLiteral("Copy to"));
  selected->addSeparator();
  addItem(selected, QStringLiteral("deselectAllMenuItem"), QStringLiteral("Deselect All"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  selected->addSeparator();
  // The submenu is filled from the same table that connectControllerItems() later wires, so the
  // names on both sides agree.
  buildDiagramMenu(selected);

  QMenu* windowMenu = addMenu(QStringLiteral("windowMenuItem"), QStringLiteral("Window"));
  addItem(windowMenu, QStringLiteral("minimizeMenuItem"), QStringLiteral("Minimize"), QKeySequence(Qt::CTRL | Qt::Key_M));
  addItem(windowMenu, QStringLiteral("zoomMenuItem"), QStringLiteral("Maximize"));

  QMenu* help = addMenu(QStringLiteral("helpMenuItem"), QStringLiteral("Help"));
  addItem(help, QStringLiteral("appHelpMenuItem"), QStringLiteral("AppName Help"));
  addItem(help, QStringLiteral("contactUsMenuItem"), QStringLiteral("Contact Us\u2026"));

  menuController_ = new MainMenuController(window_);
  menuController_->setMainMenu(menuBar_);
  // A reference to the controller's own set, so the assignments below change the controller
  // itself. They come before its awakeFromNib(), which awake() calls.
  MainMenuController::Items& outlets = menuController_->items();
  outlets.fileShowInFinderMenuItem = item(QStringLiteral("fileShowInFinderMenuItem"));
  outlets.fileGetInfoMenuItem = item(QStringLiteral("fileGetInfoMenuItem"));
  outlets.fileQuickLookMenuItem = item(QStringLiteral("fileQuickLookMenuItem"));
  outlets.appNameMenuItem = item(QStringLiteral("appNameMenuItem"));
  outlets.showPreferencesMenuItem = item(QStringLiteral("showPreferencesMenuItem"));
  outlets.showNewsAutomaticallyMenuItem = item(QStringLiteral("showNewsAutomaticallyMenuItem"));
  outlets.showNewsAutomaticallyAlternateMenuItem = item(QStringLiteral("showNewsAutomaticallyAlternateMenuItem"));
  outlets.helpMenuItem = item(QStringLiteral("helpMenuItem"));
  outlets.selectedMenuItem = item(QStringLiteral("selectedMenuItem"));
  // The menu and its item are the same QAction here: a QMenu is represented by its menuAction(),
  // which carries both the title and the enabled state.
  outlets.selectedMenu = item(QStringLiteral("selectedMenuItem"));
  outlets.scanMenuItem = item(QStringLiteral("scanMenuItem"));
  outlets.scanCustomFolderMenuItem = item(QStringLiteral("scanCustomFolderMenuItem"));
  outlets.addFolderFavoritesMenuItem = item(QStringLiteral("addFolderFavoritesMenuItem"));
  outlets.removeFromFavoritesMenuItem = item(QStringLiteral("removeFromFavoritesMenuItem"));
  outlets.foldersOutlineMenuItem = item(QStringLiteral("foldersOutlineMenuItem"));
  outlets.biggestFilesMenuItem = item(QStringLiteral("biggestFilesMenuItem"));
  outlets.goToParentFolderMenuItem = item(QStringLiteral("goToParentFolderMenuItem"));
  outlets.goToRootFolderMenuItem = item(QStringLiteral("goToRootFolderMenuItem"));
  outlets.removeMenuItem = item(QStringLiteral("removeMenuItem"));
  outlets.moveToFolderMenuItem = item(QStringLiteral("moveToFolderMenuItem"));
  outlets.toFolderCopyMenuItem = item(QStringLiteral("toFolderCopyMenuItem"));
  outlets.deselectAllMenuItem = item(QStringLiteral("deselectAllMenuItem"));
}

const std::vector<std::pair<const char*, DiagramCommands::Command>>& MainNib::diagramMenuCommands() {
  using Command = DiagramCommands::Command;
  // The order matters: buildDiagramMenu() pairs these entries with its titles by index and places
  // its separators by index. A new entry needs a title at the same position, and the separator
  // positions after it may have to move. The vector is static, so the returned reference stays
  // valid for the rest of the run.
  static const std::vector<std::pair<const char*, Command>> commands = {
      {"diagramSelectMenuItem", Command::selectDeselectCurrentPointedSector},
      {"diagramShowInFinderMenuItem", Command::revealInFinder},
      {"diagramGetInformationMenuItem", Command::getInformation},
      {"diagramQuickLookMenuItem", Command::openQuickLook},
      {"diagramAddToFavoriteMenuItem", Command::addToFavorite},
      {"diagramQuickRemoveMenuItem", Command::removeSelectedFile},
      {"diagramRemoveSelectedMenuItem", Command::removeSelectedBiggestFile},
      {"diagramMoveToFolderMenuItem", Command::moveToFolderAction},
      {"diagramCopyToFolderMenuItem", Command::copyToFolderAction},
  };
  return commands;
}

void MainNib::buildDiagramMenu(QMenu* selected) {
  using Texts = FileContextMenuContrtollerLocalizable;
  QMenu* diagram = addSubmenu(selected, QStringLiteral("diagramMenuItem"), QStringLiteral("Diagram"));
  // Select reads "Deselect" while the pointed item is listed: validation
  // titles it when the menu opens.
  const QStringList titles = {Texts::selectMenuItemTitle(), Texts::showInFinderMenuItemTitle(),
                              Texts::getInformationMenuItemTitle(), Texts::quickLookMenuItemTitle(),
                              Texts::addToFavoriteMenuItemTitle(), Texts::quickRemoveMenuItemTitle(),
                              QStringLiteral("Remove Selected Biggest File"), Texts::moveToFolderMenuItemTitle(),
                              Texts::copyFolderMenuItemTitle()};
  const auto& commands = diagramMenuCommands();
  for (size_t index = 0; index < commands.size(); ++index) {
    // Separators go before entries 1, 4 and 5, which splits the nine items into groups of one,
    // three, one and four: Select; show, information and quick look; the favorite; then the two
    // removals, move and copy.
    if (index == 1 || index == 4 || index == 5) diagram->addSeparator();
    // The titles are read by the index of the command table, so the list must hold at least as
    // many texts as there are commands.
    addItem(diagram, QString::fromLatin1(commands[index].first), titles[int(index)]);
  }
}

void MainNib::connectStandardItems() {
  setTarget(item(QStringLiteral("quitMenuItem")), [] { QCoreApplication::quit(); });
  // Close, Minimize and Maximize act on the window directly and need no controller, which is why
  // they can be wired before buildControllers() has run.
  setTarget(item(QStringLiteral("closeMenuItem")), [this] { window_->performClose(); });
  setTarget(item(QStringLiteral("copyMenuItem")), [this] { copyFromFocus(); });
  setTarget(item(QStringLiteral("minimizeMenuItem")), [this] { window_->miniaturize(); });
  setTarget(item(QStringLiteral("zoomMenuItem")), [this] { window_->zoom(); });
  // The window and the menu controller act on their own items.
  targeted_.insert(window_->customToggleFullScreenAction());
}

void MainNib::buildControllers() {
  // Kept as bytes in the file system's encoding, the form the volumes and tree controllers take.
  // The last line of this method decodes it again for the delegate, which takes a QString.
  const QByteArray home = QFile::encodeName(PathsGenerator::GetInstance().getHomeDirectory());
  favourites_ = std::make_shared<FFoldersController>();
  recents_ = std::make_shared<RecentsController>();
  volumesController_ = std::make_shared<VolumesTableController>(mainContent_->sidebarTable(), home);
  radialController_ = std::make_shared<RadialController>();
  panelController_ = std::make_shared<PanelController>();
  // The pulse layer is a child of the diagram's view; the controller only
  // borrows it.
  animLayer_ = std::shared_ptr<DiagramAnimLayer>(mainContent_->animView(), [](DiagramAnimLayer*) {});
  treeController_ = CSTreeController::create(home);
  // A reference into the tree controller: the assignments below fill its outlets in place. They
  // must be complete before awake() wakes the controller.
  CSTreeController::Outlets& outlets = treeController_->outlets();
  outlets.resultsRadialView = mainContent_->radialView();
  outlets.mVolsController = volumesController_;
  outlets.mFFoldersController = favourites_;
  outlets.mRecentsController = recents_;
  outlets.mRadialController = radialController_;
  outlets.dockProgress = mainContent_->progress();
  outlets.mStatus = mainContent_->status();
  outlets.pVertelka = mainContent_->spinner();
  outlets.mainWindow = window_;
  outlets.contentContainer = mainContent_->rightPaneContainer();
  outlets.supportBtnsContainer = mainContent_->supportBtnsContainer();
  // Needs the tree and radial controllers made above, and has to run before connectWindowItems(),
  // which gives a menu item a target only if its window callback is set.
  connectWindows();
  treeController_->setAccessAlerts(std::make_shared<ScanAccessAlertsLink>());
  rightPane_ = NoScannedVolumeViewController::create();
  treeController_->setRightPane(rightPane_);
  listProxyController_ = std::make_shared<ListProxyController>();
  // The same list proxy is later given to the Selected list in buildSelectedList(), so the right
  // pane and that list work on one object.
  rightPane_->setListProxyController(listProxyController_);
  // The sidebar answers the file commands while it has the focus.
  menuController_->setVolumesController(volumesController_);
  volumesController_->setFFoldersController(favourites_);
  volumesController_->setRecentsController(recents_);
  delegate_->setRadialController(treeController_);
  // The callback below is stored inside the radial controller. A shared pointer to that controller
  // in its captures would form a cycle and keep it alive for good, so both controllers are held
  // weakly and locked on each call.
  std::weak_ptr<CSTreeController> weakTree = treeController_;
  std::weak_ptr<RadialController> weakRadial = radialController_;
  // The main window controller previews what the diagram and the sidebar
  // ask for.
  radialController_->setQuickLookOpener([weakTree, weakRadial](const std::vector<DiagramObject>& objects) {
    const auto tree = weakTree.lock();
    const auto radial = weakRadial.lock();
    if (!tree || !radial) return;
    // Tree items go as items (the preview knows their storage); what stands
    // for a folder or an entry goes by its path.
    std::vector<const FileSystemItem*> items;
    QStringList paths;
    for (const DiagramObject& object : objects) {
      const auto path = radial->getFullPathForObject(object);
      // An object without a path has nothing to preview and is passed over; the others are still
      // shown.
      if (!path) continue;
      // A marker is not asked for its item. The comparison below then catches an item whose own
      // path differs from the path the diagram reports for the object: if the item says /a while
      // the object resolves to /a/b, the preview gets /a/b as a path.
      const FileSystemItem* item = object.isMarker() ? nullptr : object.item();
      if (item && item->getFullPath() == *path) {
        items.push_back(item);
      } else {
        paths.append(QFile::decodeName(*path));
      }
    }
    // If nothing could be resolved, the panel is not opened and the tree controller's earlier
    // preview files stay as they were.
    if (items.empty() && paths.isEmpty()) return;
    // The files are set first, so the panel has its content when it is asked to show.
    tree->setFileItems(items, paths);
    tree->showPreviewPanel();
  });
  mainContent_->setDelegate(weakTree);
  delegate_->setHomeDirectory(QFile::decodeName(home));
}

void MainNib::connectControllerItems() {
  CSTreeController* tree = treeController_.get();
  // Wires an item and records its command in one step. Both parts are needed: setTarget() makes
  // the item act, and the entry in treeCommands_ lets validateMenuItem() ask the tree controller.
  // With the target alone, the item would be allowed whenever it had one.
  const auto command = [this](const char* name, CSTreeController::Command which, std::function<void()> action) {
    QAction* action_item = item(QString::fromLatin1(name));
    setTarget(action_item, std::move(action));
    // The table holds the command as a plain int; validateMenuItem() casts it back to the same
    // enum. Each controller has its own table, so equal numbers from different enums cannot be
    // mixed up.
    treeCommands_.insert(action_item, static_cast<int>(which));
  };
  command("scanMenuItem", CSTreeController::Command::toggleStartStopScan, [tree] { tree->toggleStartStopScan(); });
  command("scanCustomFolderMenuItem", CSTreeController::Command::scanFolder, [tree] { tree->actionScanFolder(); });
  command("addFolderFavoritesMenuItem", CSTreeController::Command::addToFavorites,
          [tree] { tree->actionAddToFavorites(); });
  command("removeFromFavoritesMenuItem", CSTreeController::Command::removeFolder,
          [tree] { tree->actionRemoveFolder(); });
  // The handlers keep plain pointers to the tree and radial controllers, which are valid because
  // this object holds a share of both for as long as the menu can fire.
  RadialController* radial = radialController_.get();
  const auto diagramCommand = [this, radial](const char* name, DiagramCommands::Command which) {
    QAction* action_item = item(QString::fromLatin1(name));
    // The action is passed along with the command, so the receiver knows which item asked for it.
    setTarget(action_item, [radial, which, action_item] { radial->commands().perform(which, action_item); });
    diagramCommands_.insert(action_item, static_cast<int>(which));
  };
  using Diagram = DiagramCommands::Command;
  diagramCommand("goToParentFolderMenuItem", Diagram::moveUpToParentFolderDiskStructure);
  diagramCommand("goToRootFolderMenuItem", Diagram::showDiskStructure);
  // The right pane's two lists, also chosen by launch requests.
  diagramCommand("foldersOutlineMenuItem", Diagram::switch2InfoPanel);
  diagramCommand("biggestFilesMenuItem", Diagram::switch2BiggestTable);
  diagramCommand("showNewsAutomaticallyMenuItem", Diagram::changeNeedShowNewsAutomatically);
  diagramCommand("appHelpMenuItem", Diagram::openHelpAction);
  // The names and commands come from the table that built the Diagram submenu, so an entry added
  // there is wired here without further change.
  for (const auto& [name, which] : diagramMenuCommands()) diagramCommand(name, which);
}

void MainNib::buildSelectedList() {
  // One list serves the tree controller, the menu, the list services and the drop views. Each of
  // them is given this same object, so what is added in one place shows in the others.
  collection_ = std::make_shared<DoCollectionController>();
  collection_->setRadialController(radialController_);
  // Before the diagram wakes: it becomes the list's current-operation
  // listener then.
  treeController_->setCollection(collection_);
  menuController_->setCollection(collection_);
  ListsServices::shared().setCollection(collection_);

  // The window's lists reload through the list's facade.
  collection_->setListProxyController(listProxyController_);

  // Drops anywhere on the panel reach the list through the view covering it.
  auto* panelDropView = new DropView(mainContent_->selectedPanelContainer());
  selectedPanel_ = new SelectedPanelView(panelDropView);
  panelDropView->setContent(selectedPanel_);
  panelDropView->setMcontr(collection_);
  mainContent_->selectedPanelContainer()->layout()->addWidget(panelDropView);
  // A drag hides the footer and the list above grows into its place.
  panelDropView->extendOver(mainContent_->rightPaneContainer());
  // The panel has a smaller drop view of its own besides the covering one. Both get the same list,
  // and the list gets this inner one back as its drop view.
  selectedPanel_->dropView()->setController(collection_);
  collection_->setDropView(selectedPanel_->dropView());
  collection_->setSelectedInfoContainer(selectedPanel_->selectedInfoContainer());
  collection_->setChooseActionTypeBtn(selectedPanel_->chooseActionTypeBtn());
  SelectedCommands& commands = collection_->commands();
  commands.setMainActionButton(selectedPanel_->mainActionButton());
  commands.setChooseActionTypeButton(selectedPanel_->chooseActionTypeBtn());
  commands.setActionTypeBox(selectedPanel_->actionTypeBox());
  // The link gives the list's commands a way to the tree and the diagram. It is kept in a member,
  // so it lives at least as long as this object, whatever kind of reference setHost() keeps.
  selectedLink_ = std::make_shared<SelectedCommandsLink>(treeController_, radialController_);
  commands.setHost(selectedLink_);
  connectReviewSheet();
  // Taken weakly for the handlers below: a button pressed after the list has gone does nothing,
  // and the panel does not prolong the list's life.
  std::weak_ptr<DoCollectionController> weakCollection = collection_;
  selectedPanel_->setMainActionHandler([weakCollection] {
    if (const auto collection = weakCollection.lock()) collection->onMainActionButtonPressed();
  });
  // Comes after the list exists, because the guard asks it whether files are being processed and
  // has it finish the current one before the program quits.
  quitGuard_ = std::make_unique<QuitAfterCurrentItem>(*window_, runOfSelectedList(weakCollection));
}

void MainNib::connectReviewSheet() {
  RemoveListPresenterOpener::installListViewRepresentation();
  SelectedCommands& commands = collection_->commands();
  std::weak_ptr<DoCollectionController> weakCollection = collection_;
  // The opener is built from ways to reach its data instead of the data itself: the selection is
  // looked up on each request and is null once the list has gone, and the commands are held
  // weakly. The commands store this opener, so a strong reference back to them would keep them
  // alive.
  commands.setReviewSheetOpener(RemoveListPresenterOpener::opener(
      *contentContainer_,
      [weakCollection]() -> std::shared_ptr<SelectionInfoState> {
        const auto collection = weakCollection.lock();
        return collection ? collection->selectionInfo() : nullptr;
      },
      commands.weak_from_this()));

  // The layout centres the label in the space below its top margin, so a margin of twice the drop
  // lowers the centre by the drop itself. In a diagram 400 high the margin is 60, the space runs
  // from 60 to 400 and its centre is at 230 instead of 200.
  constexpr int kOperationLabelDrop = 30;
  QWidget* diagram = mainContent_->radialView();
  auto* centre = new QGridLayout(diagram);
  // Centred a line below the root's name on the disc, which stays readable.
  centre->setContentsMargins(0, 2 * kOperationLabelDrop, 0, 0);
  auto* label = new FlashingLabel(diagram);
  // As wide as the diagram's least width allows.
  label->setMinimumSize(std::min(360, MainWindowLayout::kDiagramMinimumWidth), 24);
  // Hidden from the start, so the diagram is not covered until the label is shown for an
  // operation.
  label->setHidden(true);
  centre->addWidget(label, 0, 0, Qt::AlignCenter);
  // The diagram widget owns the label as its parent. The empty deleter lets controllers share the
  // pointer without deleting the label, which would otherwise be destroyed twice.
  operationLabel_ = std::shared_ptr<FlashingLabel>(label, [](FlashingLabel*) {});
  radialController_->setFreeingUpPurgeableSpaceLabel(operationLabel_);
}

void MainNib::connectSelectedItems() {
  std::weak_ptr<DoCollectionController> weakCollection = collection_;
  // The action is given as a member function pointer and called through the locked list, so the
  // four commands share one handler and none of them touches a list that has gone.
  const auto command = [this, weakCollection](const char* name, SelectedCommands::MenuCommand which,
                                              void (DoCollectionController::*perform)()) {
    QAction* action_item = item(QString::fromLatin1(name));
    setTarget(action_item, [weakCollection, perform] {
      if (const auto collection = weakCollection.lock()) (collection.get()->*perform)();
    });
    // The counterpart of treeCommands_ for this list: validateMenuItem() finds the item here and
    // asks the list whether the command is possible now.
    selectedCommands_.insert(action_item, static_cast<int>(which));
  };
  using Command = SelectedCommands::MenuCommand;
  command("removeMenuItem", Command::removeFiles, &DoCollectionController::doRemoveFiles);
  command("moveToFolderMenuItem", Command::moveFiles, &DoCollectionController::doMoveFiles);
  command("toFolderCopyMenuItem", Command::copyFiles, &DoCollectionController::doCopyFiles);
  command("deselectAllMenuItem", Command::eraseCollection, &DoCollectionController::doEraseCollection);
}

// File managers here move what is chosen to the Trash with Delete, so Remove
// answers it too while a list or the diagram has the keyboard; elsewhere
// (the search field, the sidebar) the key keeps its own meaning. Menus are
// validated only as they open, so the key asks first whether Remove could
// act now, as its menu would show it.
void MainNib::connectDeleteKey() {
  QAction* remove = item(QStringLiteral("removeMenuItem"));
  // The cast gives both entries the type QWidget*, which the braced list needs to be deduced. An
  // area that does not exist is skipped and the other still gets the key.
  for (QWidget* area : {static_cast<QWidget*>(mainContent_->radialView()), rightPane_->filesContainer()}) {
    if (!area || !remove) continue;
    // The two null arguments leave out the slots, as the signal is connected below. The context
    // limits the key to the area and the widgets inside it, so a text field elsewhere in the
    // window still deletes characters with it.
    auto* key = new QShortcut(QKeySequence(Qt::Key_Delete), area, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, remove, [this, remove] {
      // The Remove item may be enabled merely because its menu is closed (see watchMenu()), so its
      // enabled state is no answer; validation is. trigger() then takes the same way as a choice
      // from the menu.
      if (validateMenuItem(remove)) remove->trigger();
    });
  }
}

void MainNib::connectWindows() {
  // A reference to the tree controller's table of callbacks. The controller opens windows through
  // these functions, and an empty one means that there is no such window.
  CSTreeController::Windows& windows = treeController_->windows();
  windows.showPreferences = [] { PreferencesWC::showPreferences(); };
  windows.showPreferencesFullDiskAccess = [] { PreferencesWC::showPreferencesFullDiskAccess(); };
  // The Disk Access tab's panel; its controller lives as long as its view.
  PreferencesWC::setGrantAccessPanelFactory([]() -> QWidget* {
    // The view is fetched while the unique pointer still owns the controller. release() then hands
    // the controller to the view as a child, so deleting the view deletes it too; without
    // release() it would be destroyed at the end of this function.
    std::unique_ptr<ZVGrantAccessVC> panel = GrantAccessFactory::generateGrantAccessVC();
    QWidget* view = panel->view();
    panel.release()->setParent(view);
    return view;
  });
  windows.makeAbout = [](std::function<void()> contactUs) {
    return AboutFactory::generateAboutWithContactUsBlock(std::move(contactUs));
  };
  windows.openContactUs = [] { SupportDialogWindowPresenter::shared().showWindow(); };
  windows.openNews = [] { PromotionCover::shared().showNewsWindow(); };
  windows.showOptimizationTools = [] { KelvetDialogWC::sharedController().pleaseShowWindow(); };
  // The news shows by itself only over a visible main window.
  QPointer<AppMainWindow> mainWindow(window_);
  // The hook is set on PromoManager as a whole and not on an object held here, so it may be asked
  // after the window has gone. The QPointer is null by then and the answer is false.
  PromoManager::setMainWindowVisibilityHook([mainWindow] { return mainWindow && mainWindow->isVisible(); });
  radialController_->commands().setPreferencesVisibility([] { return PreferencesWC::isVisible(); });
}

void MainNib::connectWindowItems() {
  // An item whose window does not exist (yet) gets no target and so stays
  // disabled.
  CSTreeController* tree = treeController_.get();
  const CSTreeController::Windows& windows = tree->windows();
  // The test is whether the callback was set, not whether a window is open. The item then goes
  // through the tree controller, which holds the callback.
  if (windows.makeAbout) setTarget(item(QStringLiteral("aboutMenuItem")), [tree] { tree->showAboutScreen(); });
  if (windows.showPreferences) {
    setTarget(item(QStringLiteral("showPreferencesMenuItem")), [tree] { tree->showPreferences(); });
  }
  if (windows.openContactUs) {
    setTarget(item(QStringLiteral("contactUsMenuItem")), [tree] { tree->openContactUsWindow(); });
  }
  if (windows.openNews) {
    setTarget(item(QStringLiteral("showNewsAutomaticallyAlternateMenuItem")), [tree] { tree->openNewsWindow(); });
  }
}

void MainNib::copyFromFocus() {
  // The focused view copies when it can; otherwise the delegate does.
  QWidget* focused = QApplication::focusWidget();
  // The lookup comes first because invokeMethod() prints a warning for a method that does not
  // exist. Qt's text fields have copy() as a slot and so copy their own selection. With no focused
  // widget, no such method or a failed call, the delegate copies.
  if (focused && focused->metaObject()->indexOfMethod("copy()") >= 0 &&
      QMetaObject::invokeMethod(focused, "copy")) {
    return;
  }
  delegate_->copy();
}

void MainNib::awake() {
  // The objects are woken after the whole graph is linked, so each finds its outlets and partners
  // in place. The volumes controller is woken before the tree controller.
  delegate_->awakeFromNib();
  volumesController_->awakeFromNib();
  panelController_->setWindow2Attach(window_, mainContent_->radialView());
  // The panel controller and the pulse layer are handed over before the radial controller is woken
  // further down.
  radialController_->setPanelController(panelController_);
  radialController_->setAnimView(animLayer_);
  treeController_->awakeFromNib();
  // The observer is taken from the tree controller after that controller has been woken, and then
  // given to the right pane.
  rightPane_->setScanningState(treeController_->scanningStateObserver());
  rightPane_->setColumnDelegate(treeController_);
  // The window callbacks were set in buildControllers(), so the items that depend on them can get
  // their targets now.
  connectWindowItems();
  radialController_->awakeFromNib();
  mainContent_->restoreSidePanelWidth();
  // The delegate is kept in a member as well as given to the grip, so it lives at least as long as
  // this object.
  resizeDelegate_ = std::make_shared<RadialResizeDelegate>(radialController_);
  mainContent_->resizeGrip()->setDelegate(resizeDelegate_);
  window_->awakeFromNib();
  contentView_->awakeFromNib();
  // The bar has been the window's child since buildMenu(); here the window takes it as its menu
  // bar, with the side panel as its boundary.
  window_->setMainMenuBar(menuBar_);
  window_->setMainMenuBarBoundary(mainContent_->sidePanel());
  // Return and keypad Enter reach the diagram before the window.
  window_->setListener(radialController_);
  menuController_->awakeFromNib();
  collection_->awakeFromNib();
  // After the sidebar: the folder browser answers the file commands while
  // one of its columns has the focus.
  menuController_->addDelegateToArray(rightPane_->outlineBrowser());
  // The menu controller takes a shared pointer, so the list is added only if its weak
  // self-reference can still be locked.
  if (const auto biggest = rightPane_->biggestList()->weakSelf().lock()) menuController_->addDelegateToArray(biggest);
  for (QAction* controllerItem : {menuController_->items().fileShowInFinderMenuItem.data(),
                                  menuController_->items().fileGetInfoMenuItem.data(),
                                  menuController_->items().fileQuickLookMenuItem.data()}) {
    // These three items get no handler from setTarget(), because the menu controller acts on them.
    // Recording them as targeted keeps them enabled when the File menu closes, and enabling them
    // now makes their keys work before it has ever been opened.
    if (controllerItem) {
      targeted_.insert(controllerItem);
      controllerItem->setEnabled(true);
    }
  }
  // The window opens with the keyboard in the sidebar, so that the arrows
  // and Return work from the start.
  treeController_->moveFocusToMenu();
}

QList<QMenu*> MainNib::menus() const {
  QList<QMenu*> result;
  // Gives the top-level menus in the order of the bar. The Diagram submenu is not among them; it
  // is reached through the Selected menu.
  for (QAction* action : menuBar_->actions()) {
    if (action->menu()) result << action->menu();
  }
  return result;
}

// Chosen from its menu, pressed as its key or triggered by a button, the
// item acts only when its validation says it may now: the same answer the
// open menu shows.
void MainNib::setTarget(QAction* item, std::function<void()> action) {
  // A null item is ignored, so a caller may pass the result of a lookup without testing it.
  if (!item) return;
  targeted_.insert(item);
  item->setEnabled(true);
  // The item is its own context object, so the connection ends with it. Each call adds a
  // connection: a second target for the same item would run in addition to the first, not in its
  // place.
  QObject::connect(item, &QAction::triggered, item, [this, item, action = std::move(action)] {
    // The check belongs here and not only in the menu: with its menu closed the item is enabled
    // whatever the state of the program, so a key press can arrive when the command is not
    // possible.
    if (action && validateMenuItem(item)) action();
  });
}

bool MainNib::validateMenuItem(QAction* item) {
  if (!item) return false;
  // The menu controller is asked first, and its answer is final for an item it acts on. The tables
  // below are consulted only for the others.
  if (menuController_->isTargetOf(item)) return menuController_->validateMenuItem(item);
  if (treeCommands_.contains(item)) {
    return treeController_->validateMenuItem(static_cast<CSTreeController::Command>(treeCommands_.value(item)), item);
  }
  if (selectedCommands_.contains(item)) {
    // Unlike the other controllers, the list is asked with the command alone and does not receive
    // the item, so this call cannot retitle it.
    return collection_->validateMenuItem(static_cast<SelectedCommands::MenuCommand>(selectedCommands_.value(item)));
  }
  if (diagramCommands_.contains(item)) {
    return radialController_->commands().validateMenuItem(
        static_cast<DiagramCommands::Command>(diagramCommands_.value(item)), *item);
  }
  if (item == window_->customToggleFullScreenAction()) return window_->validateMenuItem(item);
  // The item says what it will do: a maximized window is restored.
  if (item == this->item(QStringLiteral("zoomMenuItem"))) {
    // Validation changes the title as well as the state. It runs before the menu is drawn, so the
    // user sees Restore for a maximized window and Maximize for another.
    item->setText(window_->isMaximized() ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
  }
  // An item that no controller answers for, such as Quit or Close Window, is allowed whenever it
  // has a target.
  return hasTarget(item);
}

void MainNib::validateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    // A submenu's entry is left alone so that it can always be opened; its items are validated by
    // its own aboutToShow. The widget action takes no part in the visible menu and keeps the state
    // it has.
    if (action->menu() || action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
    action->setEnabled(validateMenuItem(action));
  }
}
