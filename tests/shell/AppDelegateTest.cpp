/*
 * Drives the application delegate without a real launch and checks what comes out of it: scan
 * commands, notifications, launch steps and alerts. The fixture joins the delegate to a launch
 * manager, a hand-run scheduler and a recorder that stands where the diagram would, so a request
 * ends as a line of text in the recorder. Work leaves the delegate by three routes, and each test
 * must use the right one: at once, through the main queue (events have to be processed), or
 * through the scheduler (runAll has to be called). The last test builds its own set of these
 * objects for each case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "BusFixture.h"
#include "EventLoop.h"
#include "ScanCommandsRecorder.h"
#include "TempDir.h"
#include "appstyle/MarkupTextStyler.h"
#include "runtime/NotificationCenter.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "shell/p1AppDelegate.h"
#include "uikit/TabsSheets.h"
#include "uikit/WindowStyle.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"

namespace {

// Given to the delegate by the fixture, so which command a path yields does not depend on the
// account that runs the tests.
const QString kHome = QStringLiteral("/home/ann");

class AppDelegateTest : public ::testing::Test {
 protected:
  // The connection name was never registered with Qt, so the notification centre gets a
  // disconnected bus and these tests need no session bus. Members are built in the order they are
  // declared, not as listed here: scheduler_ has to stay declared before manager_ and delegate_,
  // because the functions they receive hold a pointer to it.
  AppDelegateTest()
      : center_(QDBusConnection(QStringLiteral("not-connected"))),
        manager_(center_, scheduler_.function()),
        delegate_(manager_, scheduler_.function()),
        recorder_(std::make_shared<ScanCommandsRecorder>()) {
    delegate_.setRadialController(recorder_);
    delegate_.setHomeDirectory(kHome);
  }

  // The commands after the main queue has run what was handed to it.
  std::vector<QString> commandsAfterMainQueue() {
    // Work handed on from work on the main queue needs a pass of its own.
    for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
    // Handed back as a copy, and the record is not emptied: a test with several steps has to clear
    // it between them.
    return recorder_->commands;
  }

  TempDir dir_;
  ManualScheduler scheduler_;
  DistributedNotificationCenter center_;
  StartScanningInLaunchedAppManager manager_;
  p1AppDelegate delegate_;
  std::shared_ptr<ScanCommandsRecorder> recorder_;
};

TEST_F(AppDelegateTest, AScanRequestBecomesTheMatchingScanCommandOnTheMainQueue) {
  struct Case {
    const char* name;
    QVariantMap userInfo;
    std::vector<QString> commands;
  };
  // The rows fix the precedence. "home" beats a path given with it; no information at all means
  // the root. A path counts as the home folder only when its text is exactly the same, so
  // "/home/ann/" becomes an ordinary folder. "softRescan" is false in its row and still gives the
  // soft command. A number as the path yields no command.
  const std::vector<Case> cases = {
      {"home wins over a path", {{"home", 1}, {"pathToScan", "/srv"}}, {"home"}},
      {"no user information", {}, {"root"}},
      {"the home folder", {{"pathToScan", kHome}}, {"home if any"}},
      {"the home folder, softly", {{"pathToScan", kHome}, {"softRescan", false}}, {"soft home"}},
      {"the home folder with a slash is a folder", {{"pathToScan", kHome + "/"}}, {"folder /home/ann/"}},
      {"another folder", {{"pathToScan", "/srv"}}, {"folder /srv"}},
      // The command line's path comes as bytes.
      {"the home folder as bytes", {{"pathToScan", kHome.toUtf8()}}, {"home if any"}},
      {"another folder as bytes", {{"pathToScan", QByteArray("/srv")}}, {"folder /srv"}},
      {"a path that is no text", {{"pathToScan", 3}}, {}},
  };
  for (const Case& testCase : cases) {
    recorder_->commands.clear();
    delegate_.startScanRequest(testCase.userInfo);
    EXPECT_TRUE(recorder_->commands.empty()) << testCase.name << ": acted before the main queue ran";
    EXPECT_EQ(commandsAfterMainQueue(), testCase.commands) << testCase.name;
  }
}

TEST_F(AppDelegateTest, OnlyTheBiggestFilesSegmentIsSelected) {
  struct Case {
    QVariant segment;
    bool selectsBiggest;
  };
  // The "selectSegment:" prefix may stand before the name more than once. The invalid variant
  // stands for a request without the key, since the loop below then inserts nothing.
  const std::vector<Case> cases = {
      {"selectBiggest", true},
      {"selectSegment:selectBiggest", true},
      {"selectSegment:selectSegment:selectBiggest", true},
      {"selectOutline", false},
      {1, false},
      {QVariant(), false},
  };
  for (const Case& testCase : cases) {
    recorder_->commands.clear();
    QVariantMap userInfo;
    if (testCase.segment.isValid()) userInfo.insert("selectSegment", testCase.segment);
    delegate_.selectSegmentRequest(userInfo);
    // At once, not through the main queue.
    EXPECT_EQ(recorder_->commands.size(), testCase.selectsBiggest ? 1u : 0u) << testCase.segment.toString().toStdString();
  }
}

TEST_F(AppDelegateTest, OpenedFoldersAreScannedAndAnythingElseIsReportedAsFailed) {
  dir_.makeDir("one");
  dir_.makeDir("two");
  dir_.writeFile("file.txt", 1);
  const QString one = dir_.qpath() + "/one";
  const QString two = dir_.qpath() + "/two";
  // Opened files are handed over as file name bytes, not as text, so that names which are no valid
  // text can pass too.
  const auto bytes = [](const QString& path) { return QFile::encodeName(path); };

  EXPECT_TRUE(delegate_.applicationOpenFile(one));
  EXPECT_FALSE(delegate_.applicationOpenFile(dir_.qpath() + "/file.txt"));
  EXPECT_FALSE(delegate_.applicationOpenFile(dir_.qpath() + "/missing"));
  // Read without processing events or running the scheduler: a single opened folder is scanned at
  // once, and the two refused paths leave no command.
  EXPECT_EQ(recorder_->commands, std::vector<QString>{"folder " + one});

  recorder_->commands.clear();
  // One bad entry makes the answer false but does not hold back the good ones: both folders are
  // scanned later by a single command, in the order given, and the slash after the last one is
  // gone.
  EXPECT_FALSE(delegate_.applicationOpenFiles({bytes(two), "", bytes(dir_.qpath() + "/file.txt"), bytes(one + "/")}));
  EXPECT_TRUE(recorder_->commands.empty());
  ASSERT_EQ(scheduler_.pending().size(), 1u);
  EXPECT_DOUBLE_EQ(scheduler_.pending()[0].first, 0.3);
  scheduler_.runAll();
  EXPECT_EQ(recorder_->commands, std::vector<QString>{"folders " + two + "," + one});

  // A folder whose name is not UTF-8 is found by its bytes.
  dir_.makeDir("odd\xff");
  EXPECT_TRUE(delegate_.applicationOpenFiles({bytes(one), QByteArray::fromStdString(dir_.file("odd\xff"))}));
  EXPECT_FALSE(delegate_.applicationOpenFiles({bytes(dir_.qpath() + "/missing")}));
  // runAll emptied the list earlier, so the one entry is from the call that succeeded; the call
  // with just a missing folder scheduled nothing.
  EXPECT_EQ(scheduler_.pending().size(), 1u);
}

TEST_F(AppDelegateTest, LifeCycleEventsBecomeNotifications) {
  std::vector<QString> posted;
  // Declared after the vector its callbacks write to, so it is destroyed first.
  NotificationObserverScope observers;
  for (const char* name : {"applicationActivated", "applicationIsDeactivating", "applicationWillTerminate"}) {
    observers.observe(QString::fromLatin1(name), [&posted](const Notification& n) { posted.push_back(n.name); });
  }
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  delegate_.attachToApplication(*app);
  // A window an earlier test of this program showed may have left the
  // application active: start from an inactive one.
  emit app->applicationStateChanged(Qt::ApplicationInactive);
  // Drops whatever the step to inactive posted, so the list starts at the activation.
  posted.clear();
  emit app->applicationStateChanged(Qt::ApplicationActive);
  // Hiding an active application also resigns it: two notifications.
  emit app->applicationStateChanged(Qt::ApplicationHidden);
  emit app->applicationStateChanged(Qt::ApplicationInactive);
  emit app->applicationStateChanged(Qt::ApplicationHidden);
  delegate_.applicationWillTerminate();
  // Of the three deactivations, two come from hiding the active application, which leaves one for
  // the Inactive and Hidden that follow, taken together.
  EXPECT_EQ(posted, (std::vector<QString>{"applicationActivated", "applicationIsDeactivating",
                                          "applicationIsDeactivating", "applicationIsDeactivating",
                                          "applicationWillTerminate"}));
}

TEST_F(AppDelegateTest, BecomingActiveBringsBackAHiddenWindow) {
  AppMainWindow window(QRect(0, 0, 300, 200), WindowStyleMask::titled | WindowStyleMask::closable);
  delegate_.setWindow(&window);
  EXPECT_FALSE(window.isVisible());
  delegate_.applicationDidBecomeActive();
  EXPECT_TRUE(window.isVisible());
}

TEST_F(AppDelegateTest, TheLaunchStepsRunInOrderAndHandTheLaunchPathToTheDiagram) {
  // The launch writes a default, checked below; a store in memory takes it instead of the user's
  // settings.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  AppMainWindow window(QRect(0, 0, 300, 200), WindowStyleMask::titled);
  delegate_.setWindow(&window);
  std::vector<QString> steps;
  p1AppDelegate::LaunchServices& services = delegate_.launchServices();
  services.applyAlertStyles = [&] { steps.push_back("alerts"); };
  services.startCrashReporter = [&] { steps.push_back("crash reporter"); };
  services.createRateWindowController = [&] { steps.push_back("rate dialog"); };
  services.onGoodMomentToAutoShowNews = [&] { steps.push_back("news"); };
  dir_.makeDir("launch");
  // Must be set before launching finishes, as that step hands the path on to the diagram.
  manager_.setStartScanPath(QByteArray::fromStdString(dir_.file("launch")));

  delegate_.applicationWillFinishLaunching();
  EXPECT_EQ(UserDefaults::standard()->value("NSFullScreenMenuItemEverywhere"), QVariant(false));
  EXPECT_TRUE(window.isMovableByWindowBackground());
  ASSERT_EQ(scheduler_.pending().size(), 1u);
  EXPECT_DOUBLE_EQ(scheduler_.pending()[0].first, 8.0);

  delegate_.applicationDidFinishLaunching();
  // These three have run by the time the call returns, while the scan and the handshake still wait
  // for the main queue and the news for the scheduler.
  EXPECT_EQ(steps, (std::vector<QString>{"alerts", "crash reporter", "rate dialog"}));
  EXPECT_EQ(manager_.launchedAppType(), 0) << "the handshake waits for the main queue";
  EXPECT_EQ(commandsAfterMainQueue(), std::vector<QString>{"folder " + dir_.qpath() + "/launch"});
  EXPECT_EQ(manager_.launchedAppType(), 3);

  scheduler_.runAll();
  EXPECT_EQ(steps.back(), QStringLiteral("news"));
}

TEST_F(AppDelegateTest, WakingTurnsOnTheSystemFontTrackingCorrection) {
  // The flag is static and so shared with other tests: it is saved here, forced off so that the
  // change can be seen, and put back at the end.
  const bool before = MarkupTextStyler::useSystemFontInterpolation();
  MarkupTextStyler::setUseSystemFontInterpolation(false);
  delegate_.awakeFromNib();
  EXPECT_TRUE(MarkupTextStyler::useSystemFontInterpolation());
  MarkupTextStyler::setUseSystemFontInterpolation(before);
}

TEST_F(AppDelegateTest, CopyGoesToTheDiagram) {
  delegate_.copy();
  EXPECT_EQ(recorder_->commands, std::vector<QString>{"copy"});
  EXPECT_TRUE(delegate_.applicationShouldTerminateAfterLastWindowClosed());
}

}  // namespace

namespace {

// The alert shown as a sheet of `window`, if any.
std::shared_ptr<ZVAlert> alertOver(QWidget& window) {
  for (const auto& alert : ZVAlertsManager::shared().alerts()) {
    // An alert counts only while its window is visible and is the topmost sheet, so one covered by
    // another sheet is not found.
    if (alert->window() && alert->window()->isVisible() && Tabs::zv_topSheet(window) == alert->window()) return alert;
  }
  return nullptr;
}

}  // namespace

// A folder the user named that cannot be scanned is said in the window, by
// its path and the reason, not only on standard error; nothing is scanned.
TEST_F(AppDelegateTest, AFolderNamedAtLaunchThatCannotBeScannedIsToldInTheWindowWithItsReason) {
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  dir_.writeFile("file.txt", 1);
  const QByteArray missing = QFile::encodeName(dir_.qpath() + "/missing");
  const QByteArray file = QFile::encodeName(dir_.qpath() + "/file.txt");
  const struct {
    const char* name;
    // Names the folder through either the manager or the delegate, whichever the case is about;
    // `path` and `reason` are what the alert must then quote.
    std::function<void(StartScanningInLaunchedAppManager&, p1AppDelegate&)> name_it;
    QByteArray path;
    const char* reason;
  } cases[] = {
      {"pathToScan: of a missing folder",
       [&](auto& manager, auto&) { manager.setStartScanPath(missing); }, missing, "it does not exist"},
      {"pathToScan: of a file", [&](auto& manager, auto&) { manager.setStartScanPath(file); }, file,
       "it is not a folder"},
      {"a missing folder opened with the application",
       [&](auto&, auto& delegate) { EXPECT_FALSE(delegate.applicationOpenFiles({missing})); }, missing,
       "it does not exist"},
      {"an argument refused as no local file's",
       [&](auto&, auto& delegate) {
         delegate.reportUnscannableFolder("https://example.org/x", "it is not the address of a local file");
       },
       "https://example.org/x", "it is not the address of a local file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for each case, hiding the fixture's, so no start path or recorded command
    // carries over from the case before.
    ManualScheduler scheduler;
    StartScanningInLaunchedAppManager manager(center_, scheduler.function());
    p1AppDelegate delegate(manager, scheduler.function());
    auto recorder = std::make_shared<ScanCommandsRecorder>();
    delegate.setRadialController(recorder);
    AppMainWindow window(QRect(0, 0, 700, 500), WindowStyleMask::titled);
    delegate.setWindow(&window);
    window.show();
    delegate.applicationWillFinishLaunching();
    // The folder is named between the two launch steps, when the window is set but launching has
    // not finished.
    c.name_it(manager, delegate);
    delegate.applicationDidFinishLaunching();
    std::shared_ptr<ZVAlert> alert;
    // The scheduler is never run here, so the alert has to arrive through the event loop alone.
    // The condition also stores the alert it finds for the checks below.
    ASSERT_TRUE(processEventsUntil([&] { return (alert = alertOver(window)) != nullptr; }));
    EXPECT_EQ(alert->messageText(), QStringLiteral("Cannot scan the folder"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("The folder \"%1\" cannot be scanned: %2.")
                                            .arg(QFile::decodeName(c.path), QString::fromLatin1(c.reason)));
    EXPECT_EQ(alert->buttons(), QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(recorder->commands.empty()) << "nothing scanned";
    // Ends the sheet while the window it belongs to still exists; that window is destroyed at the
    // end of this pass.
    alert->endSheetModal();
  }
}
