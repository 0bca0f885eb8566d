/*
 * Checks the application's menu bar as a whole: a real nib is built over in-memory defaults, then
 * the tests wake it, validate menus, trigger actions and look at what changed. A command runs from
 * its QAction through the menu controller to the delegates that can do it, or on to the window,
 * tree and diagram controllers. Recording delegates, replaced window hooks and a fake opener stand
 * at the far end. Enabled states and some titles are refreshed when a menu is validated, so tests
 * validate again after changing state. A second fixture tests the title localiser alone, on string
 * tables written into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>
#include <functional>
#include <set>

#include "FakeXdgOpen.h"
#include "TempDir.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "desktop/DistributedNotificationCenter.h"
#include "diagram/DiagramObject.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "foundation/MacOSVersion.h"
#include "foundation/RateDialog.h"
#include "foundation/SiteAddresses.h"
#include "lists/ListsServices.h"
#include "lists/OutlineColumnsController.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"
#include "selected/DoCollectionController.h"
#include "selected/SelectedPanelView.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/CSTreeController.h"
#include "shell/MainMenuController.h"
#include "shell/MainMenuLocalizer.h"
#include "shell/MainNib.h"
#include "shell/MainWindowContent.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "shell/VolumesTableController.h"
#include "windows/ZVAboutWC.h"

namespace {

// Says yes exactly to the actions it was built with and records what it is told to perform, in
// order. It does not check again on performing, so a command sent to a delegate that cannot do it
// would show up in `performed`.
class FakeMenuDelegate : public MainMenuDelegate {
 public:
  explicit FakeMenuDelegate(std::set<MainMenuAction> can = {}) : can_(std::move(can)) {}
  bool canPerformMainMenuAction(MainMenuAction action, QAction*) override { return can_.count(action) > 0; }
  void performMainMenuAction(MainMenuAction action) override { performed.push_back(action); }
  std::vector<MainMenuAction> performed;

 private:
  std::set<MainMenuAction> can_;
};

// Builds the nib but does not wake it, so that a test can set defaults, delegates and window hooks
// first. A test that needs the finished menus calls awake() itself.
class MainMenuTest : public ::testing::Test {
 protected:
  // A QDBusConnection made from a name nobody opened is in the disconnected state, so the center
  // needs no session bus. The two callbacks drop the function they are handed, so work passed to
  // them does not run during a test.
  MainMenuTest()
      : center_(QDBusConnection(QStringLiteral("not-connected"))),
        manager_(center_, [](double, std::function<void()>) {}) {
    // The standard defaults are shared by the whole process. A fresh store goes in before the nib
    // is built, so that values left by an earlier test cannot reach it.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    nib_ = std::make_unique<MainNib>(manager_, [](double, std::function<void()>) {});
  }

  MainMenuController& controller() { return nib_->menuController(); }
  QAction* item(const char* name) { return nib_->item(QString::fromLatin1(name)); }

  // Declaration order matters: the manager is constructed from the center and the nib from the
  // manager. Destruction runs the other way, so the nib goes first.
  DistributedNotificationCenter center_;
  StartScanningInLaunchedAppManager manager_;
  std::unique_ptr<MainNib> nib_;
};

TEST_F(MainMenuTest, WakingTitlesTheItemsFromTheTables) {
  nib_->awake();
  const std::vector<std::pair<const char*, QString>> titles = {
      {"appNameMenuItem", "Trevant"},
      {"aboutMenuItem", "About Trevant"},
      {"quitMenuItem", "Quit Trevant"},
      {"appHelpMenuItem", "Trevant Help"},
      {"selectedMenuItem", "Selected"},
      {"scanMenuItem", "Scan"},
      {"scanCustomFolderMenuItem", "Scan Custom Folder..."},
      {"addFolderFavoritesMenuItem", "Add Folder to Favorites"},
      {"removeFromFavoritesMenuItem", "Remove Folder from Favorites"},
      {"foldersOutlineMenuItem", "Folders Outline"},
      {"biggestFilesMenuItem", "Biggest Files"},
      {"goToParentFolderMenuItem", "Go to Parent Folder"},
      {"goToRootFolderMenuItem", "Go to Root Folder"},
      {"removeMenuItem", "Remove"},
      {"moveToFolderMenuItem", "Move to Folder..."},
      {"toFolderCopyMenuItem", "Copy to Folder..."},
      {"deselectAllMenuItem", "Deselect All"},
      // Linux answers the version test as the newest system.
      {"showPreferencesMenuItem", QStringLiteral("Settings\u2026")},
  };
  for (const auto& [name, title] : titles) EXPECT_EQ(item(name)->text(), title) << name;
  // A QMenu's title belongs to its own menuAction(), which need not be the item the menu hangs on.
  // Retitling the item alone could leave the submenu with its old title, hence the separate check.
  EXPECT_EQ(item("selectedMenuItem")->menu()->title(), QStringLiteral("Selected"));
}

TEST_F(MainMenuTest, TheDiagramsCommandsSitInASubmenuOfSelectedValidatedWhenItOpens) {
  nib_->awake();
  QAction* diagram = item("diagramMenuItem");
  ASSERT_NE(diagram, nullptr);
  ASSERT_NE(diagram->menu(), nullptr);
  EXPECT_TRUE(item("selectedMenuItem")->menu()->actions().contains(diagram));
  EXPECT_EQ(diagram->text(), QStringLiteral("Diagram"));
  QStringList titles;
  // Separators are actions too. They are left out so that the comparison covers just the commands,
  // whose order in the menu counts as well as their wording.
  for (QAction* action : diagram->menu()->actions()) {
    if (!action->isSeparator()) titles << action->text();
  }
  EXPECT_EQ(titles, QStringList({"Select", "Show in File Manager", "Properties", "Preview",
                                 "Add Folder to Favorites", "Quick Remove", "Remove Selected Biggest File",
                                 "Move to Folder...", "Copy to Folder..."}));
  // Nothing is shown, pointed or selected yet.
  Q_EMIT diagram->menu()->aboutToShow();
  for (const char* name : {"diagramSelectMenuItem", "diagramQuickRemoveMenuItem", "diagramRemoveSelectedMenuItem",
                           "diagramMoveToFolderMenuItem", "diagramCopyToFolderMenuItem", "diagramAddToFavoriteMenuItem"}) {
    EXPECT_FALSE(item(name)->isEnabled()) << name;
  }
  // Unlike the six commands above, these three stay enabled although nothing is shown, pointed at
  // or selected.
  for (const char* name : {"diagramShowInFinderMenuItem", "diagramGetInformationMenuItem", "diagramQuickLookMenuItem"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
  EXPECT_EQ(nib_->window().listener(), nib_->radialController()) << "Return reaches the diagram first";
}

TEST_F(MainMenuTest, ThePreferencesTitleFollowsTheSystemVersion) {
  // 12.6 still reads "Preferences" and 13.0 already reads "Settings", so the wording changes
  // somewhere after the first and no later than the second. The function is static and takes the
  // version as an argument, so no woken menu is needed.
  EXPECT_EQ(MainMenuController::preferencesTitle(MacOSVersion(QStringLiteral("12.6"))),
            QStringLiteral("Preferences\u2026"));
  EXPECT_EQ(MainMenuController::preferencesTitle(MacOSVersion(QStringLiteral("13.0"))), QStringLiteral("Settings\u2026"));
  // A missing version counts as a new system, not as an old one.
  EXPECT_EQ(MainMenuController::preferencesTitle(MacOSVersion(std::nullopt)), QStringLiteral("Settings\u2026"));
}

TEST_F(MainMenuTest, TheNewsItemFollowsItsSettingAndItsAlternateTakesNoRoom) {
  // Set before awake(), so that the check mark asserted below reflects the stored setting and not
  // a later toggle.
  RateDialog::setIsNeedShowNewsAutomatically(false);
  nib_->awake();
  QAction* news = item("showNewsAutomaticallyMenuItem");
  EXPECT_TRUE(news->isCheckable());
  EXPECT_FALSE(news->isChecked());
  EXPECT_EQ(news->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
  // A plain QAction has no size that could be limited. A QWidgetAction shows its default widget,
  // and capping that at a height of 0 keeps the entry in the menu without a visible row.
  auto* alternate = qobject_cast<QWidgetAction*>(item("showNewsAutomaticallyAlternateMenuItem"));
  ASSERT_NE(alternate, nullptr);
  ASSERT_NE(alternate->defaultWidget(), nullptr);
  EXPECT_EQ(alternate->defaultWidget()->maximumSize(), QSize(1, 0));
  RateDialog::setIsNeedShowNewsAutomatically(true);
}

TEST_F(MainMenuTest, FileCommandsGoToEveryDelegateThatCanAndFallBackToTheSelectedList) {
  auto sidebar = std::make_shared<FakeMenuDelegate>(std::set{MainMenuAction::showInFinder});
  auto otherList = std::make_shared<FakeMenuDelegate>(std::set{MainMenuAction::showInFinder, MainMenuAction::quickLook});
  auto selectedList = std::make_shared<FakeMenuDelegate>(std::set{MainMenuAction::getInfo});
  controller().setVolumesController(sidebar);
  controller().setCollection(selectedList);
  nib_->awake();
  controller().addDelegateToArray(otherList);
  // Adding null leaves no entry: the list compared below has four delegates and no gap.
  controller().addDelegateToArray(nullptr);
  // The folder browser and the biggest-files list, registered by the nib,
  // answer only while they have the focus.
  const std::shared_ptr<MainMenuDelegate> folderBrowser = nib_->rightPane()->outlineBrowser();
  // The list hands out a weak pointer to itself. Locking it gives a shared pointer that can be
  // compared with the registered delegate.
  const std::shared_ptr<MainMenuDelegate> biggestList = nib_->rightPane()->biggestList()->weakSelf().lock();
  // Compares identity and order. `selectedList` is absent because the controller keeps the
  // collection apart from its delegates, as a fallback.
  ASSERT_EQ(controller().delegates(),
            (std::vector<std::shared_ptr<MainMenuDelegate>>{sidebar, folderBrowser, biggestList, otherList}));

  QAction* showInFinder = item("fileShowInFinderMenuItem");
  QAction* quickLook = item("fileQuickLookMenuItem");
  QAction* getInfo = item("fileGetInfoMenuItem");
  EXPECT_TRUE(controller().validateMenuItem(showInFinder));
  EXPECT_TRUE(controller().validateMenuItem(quickLook));
  EXPECT_TRUE(controller().validateMenuItem(getInfo));
  EXPECT_FALSE(controller().validateMenuItem(item("scanMenuItem")));

  showInFinder->trigger();
  EXPECT_EQ(sidebar->performed, std::vector{MainMenuAction::showInFinder});
  EXPECT_EQ(otherList->performed, std::vector{MainMenuAction::showInFinder});
  EXPECT_TRUE(selectedList->performed.empty());

  getInfo->trigger();
  EXPECT_EQ(selectedList->performed, std::vector{MainMenuAction::getInfo});

  // Nobody at all: the item is disabled and choosing it does nothing.
  controller().setCollection(std::weak_ptr<MainMenuDelegate>());
  EXPECT_FALSE(controller().validateMenuItem(getInfo));
  getInfo->trigger();
  // `selectedList` is still alive here, so its count staying at 1 shows that the controller no
  // longer reaches it, not that the object is gone.
  EXPECT_EQ(selectedList->performed.size(), 1u);
}

TEST_F(MainMenuTest, OpeningAMenuEnablesOnlyItemsThatCanActNow) {
  FakeXdgOpen opener;
  nib_->awake();
  QMenu* file = item("fileMenuItem")->menu();
  QMenu* view = item("viewMenuItem")->menu();
  QMenu* selected = item("selectedMenuItem")->menu();
  QMenu* help = item("helpMenuItem")->menu();
  // Nothing has the keyboard, so no view can show anything in the file
  // manager.
  nib_->window().makeFirstResponder(nullptr);
  // Validating a menu does what opening it would do: it brings the enabled state of its items up
  // to date. The states read below are those of this moment.
  nib_->validateMenu(file);
  nib_->validateMenu(view);
  nib_->validateMenu(selected);
  nib_->validateMenu(help);
  EXPECT_FALSE(item("appHelpMenuItem")->isEnabled()) << "no help page without a site root";
  for (const char* name : {"removeMenuItem", "moveToFolderMenuItem", "toFolderCopyMenuItem", "deselectAllMenuItem"}) {
    EXPECT_FALSE(item(name)->isEnabled()) << name << ": the Selected list is empty";
  }
  EXPECT_TRUE(item("foldersOutlineMenuItem")->isEnabled()) << "the right pane switches its lists";
  EXPECT_TRUE(item("biggestFilesMenuItem")->isEnabled());
  EXPECT_TRUE(item("scanMenuItem")->isEnabled()) << "the main window scans";
  EXPECT_TRUE(item("closeMenuItem")->isEnabled());
  EXPECT_FALSE(item("fileShowInFinderMenuItem")->isEnabled());

  bool helped = false;
  // This closure runs in addition to the command's own work: after one trigger both the flag and
  // the opened address are checked.
  nib_->setTarget(item("appHelpMenuItem"), [&] { helped = true; });
  auto browser = std::make_shared<FakeMenuDelegate>(std::set{MainMenuAction::showInFinder});
  // The fake answers without regard to the keyboard focus, unlike the nib's own lists, so this one
  // delegate is enough to enable the item.
  controller().addDelegateToArray(browser);
  UserDefaults::standard()->setValue(QString::fromLatin1(SiteAddresses::kSiteRootKey),
                                     QStringLiteral("https://example.org"));
  // Neither the new delegate nor the stored site root has been taken into account yet, so both
  // menus are validated a second time.
  nib_->validateMenu(file);
  nib_->validateMenu(help);
  EXPECT_TRUE(item("appHelpMenuItem")->isEnabled()) << "the diagram opens the help page";
  EXPECT_TRUE(item("fileShowInFinderMenuItem")->isEnabled());
  item("appHelpMenuItem")->trigger();
  EXPECT_TRUE(helped);
  // The opener's run has to end before its arguments are read, and that need not have happened
  // when trigger() returns.
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  EXPECT_EQ(opener.runs(), QList<QStringList>{{QStringLiteral(
                               "https://example.org/help/vestrel?utm_source=VSL_4&utm_medium=from_app")}});
}

// One Selected list serves the main window, the diagram, the menu and the
// lists; its panel sits in the side panel and reads "Start Scanning" before
// any scan.
TEST_F(MainMenuTest, TheSelectedListIsConnectedToTheWindow) {
  nib_->awake();
  const auto& collection = nib_->collection();
  ASSERT_NE(collection, nullptr);
  // These compare pointers, not contents: two equal but separate lists would pass a comparison by
  // content and then drift apart at the first item added.
  EXPECT_EQ(nib_->treeController()->getCollection(), collection);
  EXPECT_EQ(controller().collection(), collection);
  EXPECT_EQ(ListsServices::shared().collection(), collection);
  ASSERT_NE(nib_->selectedPanel(), nullptr);
  EXPECT_TRUE(nib_->mainContent().sidePanel()->isAncestorOf(nib_->selectedPanel()));
  EXPECT_EQ(nib_->selectedPanel()->mainActionButton()->title(), QStringLiteral("Start Scanning"));
  EXPECT_TRUE(nib_->selectedPanel()->mainActionButton()->isEnabled());
}

TEST_F(MainMenuTest, AboutSettingsAndShowNewsActAndShowNewsHasAKeyOfItsOwn) {
  nib_->awake();
  QMenu* app = item("appNameMenuItem")->menu();
  nib_->validateMenu(app);
  for (const char* name : {"aboutMenuItem", "showPreferencesMenuItem", "showNewsAutomaticallyAlternateMenuItem"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
  // The alternate takes no room in the menu, so its key is how it is reached.
  EXPECT_EQ(item("showNewsAutomaticallyAlternateMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(item("showNewsAutomaticallyMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
  // Closed, the menu gives shortcuts back to the items that act.
  QMetaObject::invokeMethod(app, "aboutToHide");
  // Qt does not fire the shortcut of a disabled action. An item left disabled after its menu
  // closed would therefore lose its key until the menu was opened again.
  EXPECT_TRUE(item("showNewsAutomaticallyAlternateMenuItem")->isEnabled());
  EXPECT_TRUE(item("showPreferencesMenuItem")->isEnabled());
}

TEST_F(MainMenuTest, GivenTheirWindowsAboutSettingsAndShowNewsOpenThem) {
  QStringList opened;
  // A reference to the controller's own set of hooks, so the assignments below replace what the
  // commands call. A copy would change nothing.
  CSTreeController::Windows& windows = nib_->treeController()->windows();
  // The hook has to return a window object, and a null pointer will do here: the test asks whether
  // the command arrives, not what it shows.
  windows.makeAbout = [&](std::function<void()>) {
    opened << QStringLiteral("about");
    return std::unique_ptr<ZVAboutWC>();
  };
  windows.showPreferences = [&] { opened << QStringLiteral("settings"); };
  windows.openNews = [&] { opened << QStringLiteral("news"); };
  nib_->awake();
  nib_->validateMenu(item("appNameMenuItem")->menu());
  for (const char* name : {"aboutMenuItem", "showPreferencesMenuItem", "showNewsAutomaticallyAlternateMenuItem"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
    item(name)->trigger();
  }
  // The names are listed in the order of triggering, one each, so a command that ran twice or
  // reached another's hook would fail here too.
  EXPECT_EQ(opened, (QStringList{"about", "settings", "news"}));
}

// Quit and Settings are the application's, not the main window's: their
// keys work while another window of the application has the focus.
TEST_F(MainMenuTest, TheApplicationsCommandsAnswerTheirKeysInItsOtherWindows) {
  QStringList opened;
  // The hook is replaced before the key is pressed, so Ctrl+Comma adds a word to the list instead
  // of opening the real settings.
  nib_->treeController()->windows().showPreferences = [&] { opened << QStringLiteral("settings"); };
  nib_->awake();
  QMenu* app = item("appNameMenuItem")->menu();
  nib_->validateMenu(app);
  QMetaObject::invokeMethod(app, "aboutToHide");
  nib_->window().show();
  // A bare top-level widget without actions of its own. A key pressed in it can reach a menu
  // command only through a shortcut that holds for the whole application.
  QWidget preferences;
  preferences.resize(200, 100);
  preferences.show();
  preferences.activateWindow();
  // Qt decides which shortcuts apply by the active window, so the key presses below prove nothing
  // until this window is the active one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences));
  QSignalSpy quit(item("quitMenuItem"), &QAction::triggered);
  QTest::keyClick(&preferences, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quit.count(), 1) << "Ctrl+Q in another window";
  QTest::keyClick(&preferences, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_EQ(opened, QStringList{QStringLiteral("settings")});
  // The main window's own commands stay with it.
  QSignalSpy scan(item("scanMenuItem"), &QAction::triggered);
  // The main window is visible but not active, so a shortcut limited to its own window must stay
  // silent.
  QTest::keyClick(&preferences, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(scan.count(), 0);
}

// Every title of `menu` and of its submenus, depth first.
QStringList allTitles(const QMenu& menu) {
  QStringList titles;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    titles << action->text();
    if (action->menu()) titles << allTitles(*action->menu());
  }
  return titles;
}

TEST_F(MainMenuTest, TheFileAndWindowCommandsSayThisPlatformsWordsAndKeepTheirKeys) {
  nib_->awake();
  // An empty key sequence, as for zoomMenuItem, is a requirement too: the item must have no
  // shortcut.
  const struct {
    const char* name;
    const char* title;
    QKeySequence keys;
  } items[] = {
      {"fileShowInFinderMenuItem", "Show in File Manager", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
      {"fileQuickLookMenuItem", "Preview", QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {"fileGetInfoMenuItem", "Properties", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"minimizeMenuItem", "Minimize", QKeySequence(Qt::CTRL | Qt::Key_M)},
      {"zoomMenuItem", "Maximize", QKeySequence()},
      {"removeMenuItem", "Remove", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
  };
  for (const auto& expected : items) {
    EXPECT_EQ(item(expected.name)->text(), QString::fromUtf8(expected.title)) << expected.name;
    EXPECT_EQ(item(expected.name)->shortcut(), expected.keys) << expected.name;
  }
  for (QAction* top : nib_->menuBar().actions()) {
    // An entry of the bar without a menu would be a null pointer in the walk below, so the test
    // stops here instead.
    ASSERT_NE(top->menu(), nullptr);
    for (const QString& title : allTitles(*top->menu())) {
      // A substring match that respects case: "Zoom Window" would be caught, "zoom" would not. The
      // walk covers whole menus, so an item added later is checked without being listed here.
      for (const char* foreign : {"Quick Look", "Get Info", "Zoom"}) {
        EXPECT_FALSE(title.contains(QString::fromLatin1(foreign))) << title.toStdString() << " in " << top->text().toStdString();
      }
    }
  }
}

TEST_F(MainMenuTest, DeleteRemovesWhereAListOrTheDiagramHasTheKeyboardAndNowhereElse) {
  nib_->awake();
  // A scanned folder, so that the right pane shows its lists.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  auto* top = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/scan", nullptr, 0, 0, false, false);
  tree->setRoot(top);
  FileSystemItem* file = FileSystemItem::initWithPathSize(tree->mainArena(), "file", top, 100, 0, false, false);
  // Run once the file hangs under the folder, since the folder itself was created with a size of
  // 0.
  top->calctotalsizeex();
  const std::shared_ptr<NoScannedVolumeViewController>& pane = nib_->rightPane();
  pane->updateWithItem(ScannedFolderRoot::make(top), false);
  pane->setRoot(top, nullptr);
  // Something listed, so that Remove could act.
  ASSERT_TRUE(nib_->collection()->addItemsToCollection({file}));
  AppMainWindow& window = nib_->window();
  window.show();
  window.activateWindow();
  // hasFocus() is true only inside the active window, so the focus checks in the loop depend on
  // this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Only the keys are looked at here: the command itself stays unrun.
  QObject::disconnect(item("removeMenuItem"), &QAction::triggered, nullptr, nullptr);
  // The spy has to come after the disconnect: that call drops every receiver of the signal, and a
  // spy made earlier would go with them and count nothing.
  QSignalSpy removals(item("removeMenuItem"), &QAction::triggered);
  // The list the pane shows for `segment`, or the diagram or the sidebar.
  const auto shownList = [&](int segment) -> QWidget* {
    pane->switchList(segment);
    // The container can hold several item views, some of them hidden. The first that is visible
    // and accepts the focus is taken; if there is none, the null result fails the case's
    // assertion.
    for (auto* list : pane->filesContainer()->findChildren<QAbstractItemView*>()) {
      if (list->isVisible() && list->focusPolicy() != Qt::NoFocus) return list;
    }
    return nullptr;
  };
  // `removals` is the count expected after Delete alone. Ctrl+Backspace, the item's own shortcut,
  // then adds one wherever the focus is: the diagram goes from 1 to 2, the sidebar from 0 to 1.
  const struct {
    const char* name;
    // A function rather than a pointer, because finding a list switches the pane to it. Looking
    // all views up in advance would leave the earlier one hidden by the time its case runs.
    std::function<QWidget*()> view;
    int removals;
  } cases[] = {
      {"the diagram", [&] { return static_cast<QWidget*>(nib_->mainContent().radialView()); }, 1},
      {"the folder browser", [&] { return shownList(0); }, 1},
      {"the biggest-files list", [&] { return shownList(1); }, 1},
      {"the sidebar", [&] { return static_cast<QWidget*>(nib_->mainContent().sidebarTable()); }, 0},
  };
  for (const auto& c : cases) {
    QWidget* view = c.view();
    ASSERT_NE(view, nullptr) << c.name;
    view->setFocus();
    ASSERT_TRUE(view->hasFocus()) << c.name;
    // The spy adds up over its lifetime, so it is emptied to let each case count from zero.
    removals.clear();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(removals.count(), c.removals) << "Delete in " << c.name;
    QTest::keyClick(view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(removals.count(), c.removals + 1) << "Ctrl+Backspace in " << c.name;
  }
}

TEST_F(MainMenuTest, GoingBackUpFollowsTheDiagramAndCopyWritesTheShownRootsPath) {
  nib_->awake();
  QMenu* view = item("viewMenuItem")->menu();
  nib_->validateMenu(view);
  EXPECT_FALSE(item("goToParentFolderMenuItem")->isEnabled()) << "a sidebar entry has no parent";
  EXPECT_FALSE(item("goToRootFolderMenuItem")->isEnabled());
  EXPECT_EQ(item("goToParentFolderMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
  EXPECT_EQ(item("goToRootFolderMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));

  // A scanned tree drilled into: both go back up.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  auto* top = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/scan", nullptr, 0, 0, false, false);
  tree->setRoot(top);
  auto* inner = FolderSystemItem::initWithPathSize(tree->mainArena(), "inner", top, 0, false, 0, false, false);
  // The result is not needed, since the file is attached through its parent `inner`.
  FileSystemItem::initWithPathSize(tree->mainArena(), "file", inner, 100, 0, false, false);
  top->calctotalsizeex();
  const std::shared_ptr<RadialController>& radial = nib_->radialController();
  // The diagram starts one level down, at "/scan/inner", so that both a parent and a root lie
  // above the shown folder.
  radial->setRoot(ScannedFolderRoot::make(inner), true, true);
  nib_->validateMenu(view);
  EXPECT_TRUE(item("goToParentFolderMenuItem")->isEnabled());
  EXPECT_TRUE(item("goToRootFolderMenuItem")->isEnabled());
  // Held weakly, so that the test does not keep the animation alive once the diagram lets go of
  // it.
  std::weak_ptr<RDAnimation> drill;
  radial->setAnimationStartedListener([&drill](const std::shared_ptr<RDAnimation>& started) { drill = started; });
  item("goToParentFolderMenuItem")->trigger();
  // Going up starts an animation. The new root is read only after the animation has been brought
  // to its end.
  ASSERT_TRUE(radial->isDrillAnimating());
  ASSERT_NE(drill.lock(), nullptr);
  // Jumps to the end of the animation instead of waiting for it in real time. After that the
  // parent "/scan" is the shown root, and Copy below takes its path.
  drill.lock()->setCurrentProgress(1.0f);
  EXPECT_EQ(radial->rootItem()->getFullPath(), "/scan");

  item("copyMenuItem")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/scan"));
}

TEST_F(MainMenuTest, TheSidebarPreviewsItsEntryThroughTheMainWindowController) {
  nib_->awake();
  const auto entry = nib_->volumesController()->getObjectForSelectedRow();
  ASSERT_TRUE(entry) << "waking selects a row";
  // The request goes in at the diagram and is checked at the tree controller, which must hold this
  // one entry as a local file URL.
  nib_->radialController()->openQuickLookInFinder({DiagramObject::forEntry(entry)});
  EXPECT_TRUE(QuickLookController::isVisible());
  ASSERT_EQ(nib_->treeController()->items().size(), 1u);
  EXPECT_EQ(nib_->treeController()->items().front(), QUrl::fromLocalFile(entry->getPath()));
  // The panel's visibility is asked of the class, not of this nib, so a panel left open could
  // still count as visible in a later test.
  nib_->treeController()->closePreviewPanel();
}

TEST_F(MainMenuTest, TheFullScreenItemIsTitledAfterTheWindowsState) {
  nib_->awake();
  AppMainWindow& window = nib_->window();
  QAction* fullScreen = window.customToggleFullScreenAction();
  window.show();
  // Validation also sets the title, so it has to run again after the window changes state. The
  // text does not have to be right in between.
  EXPECT_TRUE(window.validateMenuItem(fullScreen));
  EXPECT_EQ(fullScreen->text(), QStringLiteral("Enter Full Screen"));
  window.showFullScreen();
  EXPECT_TRUE(window.validateMenuItem(fullScreen));
  EXPECT_EQ(fullScreen->text(), QStringLiteral("Exit Full Screen"));
  window.showNormal();
}

// The Window menu's item says what it will do: maximize a normal window,
// restore a maximized one; it does so through the menu, as it opens.
TEST_F(MainMenuTest, TheMaximizeItemReadsRestoreWhileTheWindowIsMaximized) {
  nib_->awake();
  AppMainWindow& window = nib_->window();
  QAction* zoom = item("zoomMenuItem");
  QMenu* windowMenu = item("windowMenuItem")->menu();
  window.showNormal();
  // The steps build on each other: the first trigger leaves the window maximized, which is the
  // state the second starts from. `maximizedAfter` is the state after the trigger, not before it.
  const struct {
    const char* name;
    const char* title;
    bool maximizedAfter;
  } steps[] = {{"a normal window", "Maximize", true}, {"a maximized window", "Restore", false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    Q_EMIT windowMenu->aboutToShow();
    EXPECT_EQ(zoom->text(), QString::fromLatin1(step.title));
    EXPECT_TRUE(zoom->isEnabled());
    zoom->trigger();
    EXPECT_EQ(window.isMaximized(), step.maximizedAfter);
  }
  // After "Restore" the window is normal again, so opening the menu a third time must bring the
  // first title back.
  Q_EMIT windowMenu->aboutToShow();
  EXPECT_EQ(zoom->text(), QStringLiteral("Maximize"));
  window.showNormal();
}

// A menu localiser bundle written into a temporary folder.
class MenuLocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.makeDir("bundle/en.lproj");
    dir_.makeDir("bundle/de.lproj");
    // Lines that must give no key are mixed with those that must: the commented-out entry, the
    // title with a digit and the title ending in a non-ASCII ellipsis all stay out of the key set.
    write("bundle/en.lproj/ZVMainMenuLocalizable.strings",
          "/* \"Commented\" = \"x\"; */\n"
          "\"About AppName\" = \"About %@\";\n"
          "\"File\" = \"File\";\n"
          "\"Window\" = \"Window\";\n"
          "\"Bring All to Front\" = \"Bring All to Front\";\n"
          "\"Zoom 2x\" = \"Zoom 2x\";\n"
          "\"Hidden\" = \"Hidden\";\n"
          "\n"
          "\"Page Setup\xe2\x80\xa6\" = \"Page Setup\xe2\x80\xa6\";\n");
    // The literal is split after \x9c because a hex escape takes in all hex digits that follow:
    // joined to "ber", it would swallow the "b" and "e". "Window" and "Hidden" have no German
    // entry, which the tests rely on.
    write("bundle/de.lproj/ZVMainMenuLocalizable.strings",
          "\"About AppName\" = \"\xc3\x9c"
          "ber %@\";\n"
          "\"File\" = \"Ablage\";\n"
          "\"Bring All to Front\" = \"Alle nach vorne bringen\";\n");
  }
  // Opening a file does not create its folders, so SetUp makes them first. The file is flushed and
  // closed when it goes out of scope, before a bundle reads it.
  void write(const std::string& relative, const std::string& text) {
    QFile file(QString::fromStdString(dir_.file(relative)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
  }
  // The preferred languages are passed in, so results do not hang on the locale of the machine
  // running the test.
  StringsBundle bundle(QStringList languages) { return StringsBundle(dir_.qpath() + "/bundle", std::move(languages)); }

  TempDir dir_;
};

TEST_F(MenuLocalizerTest, KeysAreTheFirstQuotedPlainTitleOfEachLine) {
  MainMenuLocalizer localizer(QStringLiteral("Trevant"), bundle({"de"}));
  // The keys come from the English table even though German is preferred: "Window" and "Hidden"
  // are in the set, and the German table has neither.
  EXPECT_EQ(localizer.locelizedStrings(),
            (QSet<QString>{"About AppName", "File", "Window", "Bring All to Front", "Hidden"}));
}

TEST_F(MenuLocalizerTest, TranslatesKnownTitlesDepthFirstAndHandsTheRestToTheBlock) {
  QMenuBar bar;
  QMenu* app = bar.addMenu(QStringLiteral("Trevant"));
  QAction* about = app->addAction(QStringLiteral("About AppName"));
  app->addSeparator();
  QMenu* file = bar.addMenu(QStringLiteral("File"));
  // Differs from the known key only in its first letter. Lookup respects case, so this title is
  // handed to the block and not translated.
  file->addAction(QStringLiteral("about AppName"));
  QMenu* untitled = bar.addMenu(QString());
  QAction* hidden = untitled->addAction(QStringLiteral("Hidden"));
  QMenu* window = bar.addMenu(QStringLiteral("Window"));
  QAction* front = window->addAction(QStringLiteral("Bring All to Front"));

  std::vector<QString> toBlock;
  MainMenuLocalizer localizer(QStringLiteral("Trevant"), bundle({"de"}));
  localizer.localizeWithMenu(&bar, [&](QAction* item) { toBlock.push_back(item->text()); });

  EXPECT_EQ(about->text(), QStringLiteral("\u00dcber Trevant"));
  EXPECT_EQ(file->title(), QStringLiteral("Ablage")) << "a submenu's title changes with its item";
  EXPECT_EQ(front->text(), QStringLiteral("Alle nach vorne bringen"));
  EXPECT_EQ(window->title(), QStringLiteral("Window")) << "no translation: the English title stays";
  EXPECT_EQ(hidden->text(), QStringLiteral("Hidden")) << "an untitled item's submenu is skipped";
  // The block receives titles that are not keys, in menu order. "Window" is missing because it is
  // a known key, even without a German translation; the separator is not handed over either.
  EXPECT_EQ(toBlock, (std::vector<QString>{"Trevant", "about AppName"}));
}

TEST_F(MenuLocalizerTest, WithoutAnEnglishTableEveryItemGoesToTheBlock) {
  QFile::remove(QString::fromStdString(dir_.file("bundle/en.lproj/ZVMainMenuLocalizable.strings")));
  MainMenuLocalizer localizer(QStringLiteral("Trevant"), bundle({"de"}));
  EXPECT_TRUE(localizer.locelizedStrings().isEmpty());
  QMenu menu;
  QAction* file = menu.addAction(QStringLiteral("File"));
  int handed = 0;
  localizer.localizeWithMenu(&menu, [&](QAction*) { ++handed; });
  EXPECT_EQ(handed, 1);
  // The German table still translates "File", yet the title stays: without the English table there
  // are no keys, so no title is looked up.
  EXPECT_EQ(file->text(), QStringLiteral("File"));
}

TEST_F(MenuLocalizerTest, TheEnglishTableServesWhenNoPreferredLanguageHasOne) {
  QMenu menu;
  QAction* about = menu.addAction(QStringLiteral("About AppName"));
  MainMenuLocalizer localizer(QStringLiteral("Trevant"), bundle({"fr_FR", "fr"}));
  // The menu's one title is a known key, so nothing is left over to hand to the empty block.
  localizer.localizeWithMenu(&menu, nullptr);
  EXPECT_EQ(about->text(), QStringLiteral("About Trevant"));
}

}  // namespace
