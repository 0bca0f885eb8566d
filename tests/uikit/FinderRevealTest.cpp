/*
 * Sends requests about temporary files to FinderReveal and checks where they end up: in a fake
 * file manager's recorded calls, in a fake opener's recorded URLs or in an alert. Files and
 * vanished paths are selected together, folders get a window each, and a refusal falls back to
 * opening folders. Answers come later than the requests, so the tests wait for a number of calls
 * or runs, or process events, before they check. A fake file manager has to be ready before the
 * request is made. Without a session bus the tests are skipped.
 */
#include "uikit/FinderReveal.h"

#include "EventLoop.h"
#include "FakeFileManager.h"
#include "FakeXdgOpen.h"
#include "SheetTestSupport.h"
#include "TempDir.h"
#include "uikit/TabsSheets.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The file's URL as text, to compare with the addresses the fake file manager records. The
// function below gives the same URL as a QUrl, for making requests and for comparing openings.
QString address(const TempDir& dir, const std::string& relative) {
  return QUrl::fromLocalFile(QString::fromStdString(dir.file(relative))).toString();
}

QUrl url(const TempDir& dir, const std::string& relative) {
  return QUrl::fromLocalFile(QString::fromStdString(dir.file(relative)));
}

// Openings run side by side and may arrive in any order.
QList<QUrl> sorted(QList<QUrl> urls) {
  std::sort(urls.begin(), urls.end());
  return urls;
}

class FinderRevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no request is made without a bus.
    if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
    dir_.writeFile("file.txt", 10);
    dir_.makeDir("one");
    dir_.makeDir("two");
  }

  TempDir dir_;
  // Present in every test of this fixture, so those that expect the file manager to do the work
  // can check that nothing was opened besides.
  FakeXdgOpen opened_;
};

}  // namespace

TEST_F(FinderRevealTest, FilesAreSelectedTogetherAndEachFolderOpensItsOwnWindowInOrder) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // A vanished path goes with the files; a folder listed twice opens twice.
  FinderReveal::revealInFinderUrls(
      {url(dir_, "two"), url(dir_, "file.txt"), url(dir_, "one"), url(dir_, "gone"), url(dir_, "two")}, nullptr);
  // Five items make four calls: one for file.txt and the vanished path together, then one each for
  // two, one and two.
  ASSERT_TRUE(fileManager.waitForCalls(4));
  const QList<FileManagerCall> calls = fileManager.calls();
  ASSERT_EQ(calls.size(), 4);
  EXPECT_EQ(calls[0].method, "ShowItems");
  // The selected items keep their order from the request, although folders stood between them.
  EXPECT_EQ(calls[0].addresses, QStringList({address(dir_, "file.txt"), address(dir_, "gone")}));
  const char* folders[] = {"two", "one", "two"};
  for (int i = 0; i < 3; ++i) {
    // Call 0 is the selection, so folder i is found at call i + 1.
    EXPECT_EQ(calls[i + 1].method, "ShowFolders");
    EXPECT_EQ(calls[i + 1].addresses, QStringList({address(dir_, folders[i])}));
  }
  EXPECT_TRUE(opened_.urls().isEmpty());
}

TEST_F(FinderRevealTest, NothingHappensWithoutItems) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // The four empty inputs: no URLs, an invalid URL, no paths and an empty path.
  FinderReveal::revealInFinderUrls({}, nullptr);
  FinderReveal::revealInFinderUrl(QUrl(), nullptr);
  FinderReveal::showInfoForPaths({}, nullptr);
  FinderReveal::openFileWithFinderAt(QString(), nullptr);
  // A later call arrives first: nothing was queued before it.
  FinderReveal::revealInFinderUrl(url(dir_, "file.txt"), nullptr);
  ASSERT_TRUE(fileManager.waitForCalls(1));
  EXPECT_EQ(fileManager.calls().size(), 1);
  EXPECT_TRUE(opened_.urls().isEmpty());
}

TEST_F(FinderRevealTest, PropertiesAndOpeningGoToTheFileManager) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // Properties of several items travel in one call, file and folder alike, unlike folder windows,
  // which take a call each.
  FinderReveal::showInfoForPaths({QString::fromStdString(dir_.file("file.txt")), QString::fromStdString(dir_.file("one"))},
                                 nullptr);
  FinderReveal::openFileWithFinderAt(QString::fromStdString(dir_.file("two")), nullptr);
  ASSERT_TRUE(fileManager.waitForCalls(2));
  const QList<FileManagerCall> calls = fileManager.calls();
  EXPECT_EQ(calls[0].method, "ShowItemProperties");
  EXPECT_EQ(calls[0].addresses, QStringList({address(dir_, "file.txt"), address(dir_, "one")}));
  EXPECT_EQ(calls[1].method, "ShowFolders");
  EXPECT_EQ(calls[1].addresses, QStringList({address(dir_, "two")}));
}

TEST_F(FinderRevealTest, RefusedRequestsOpenTheFoldersThatHoldTheItems) {
  FakeFileManager fileManager(FakeFileManager::Answer::Refuse);
  ASSERT_TRUE(fileManager.isReady());
  FinderReveal::revealInFinderUrls({url(dir_, "file.txt"), url(dir_, "gone"), url(dir_, "one")}, nullptr);
  ASSERT_TRUE(opened_.waitForRuns(2));
  // The two selected items share one folder; the folder window falls back
  // to the folder itself.
  EXPECT_EQ(sorted(opened_.urls()), sorted({QUrl::fromLocalFile(dir_.qpath()), url(dir_, "one")}));
  // Here the folder is an item whose properties were asked for, so the fallback opens the folder
  // that holds it, not the folder itself. The opener's count goes on from the two runs above,
  // which makes this the third.
  FinderReveal::showInfoForPaths({QString::fromStdString(dir_.file("one"))}, nullptr);
  ASSERT_TRUE(opened_.waitForRuns(3));
  EXPECT_EQ(opened_.urls().last(), QUrl::fromLocalFile(dir_.qpath()));
}

TEST_F(FinderRevealTest, AFileIsOpenedWithItsDefaultApplication) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // The same function sends a folder to the file manager, but a file goes to the opener with no
  // call to the file manager at all.
  FinderReveal::openFileWithFinderAt(QString::fromStdString(dir_.file("file.txt")), nullptr);
  ASSERT_TRUE(opened_.waitForRuns(1));
  EXPECT_EQ(opened_.urls(), QList<QUrl>({url(dir_, "file.txt")}));
  EXPECT_TRUE(fileManager.calls().isEmpty());
}

// With no file manager on the bus and nothing to open folders, each request
// says so over the window it came from instead of failing silently.
TEST(FinderRevealAlerts, ARequestThatShowedNothingSaysSoOverItsWindow) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  TempDir dir;
  dir.writeFile("file.txt", 10);
  FakeXdgOpen nothingOpens(FakeXdgOpen::Behaviour{FakeXdgOpen::Kind::Missing});
  const QString file = QString::fromStdString(dir.file("file.txt"));
  const struct {
    const char* name;
    std::function<void(QWidget*)> request;
    const char* informative;
  } cases[] = {
      {"Show in File Manager", [&](QWidget* window) { FinderReveal::revealInFinderUrl(QUrl::fromLocalFile(file), window); },
       "Nothing could be shown in a file manager, and no application opened the folder instead."},
      {"Properties", [&](QWidget* window) { FinderReveal::showInfoForPaths({file}, window); },
       "The properties could not be shown: no file manager on this desktop offers them."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParentWindow parent;
    // The request is made from a child widget, yet the alert must attach to the window around it.
    QWidget* inner = new QWidget(parent.get());
    // The first alert whose window is visible, or null while there is none. It serves both as the
    // condition to wait for and to fetch the alert afterwards.
    const auto shown = [&]() -> std::shared_ptr<ZVAlert> {
      for (const auto& alert : ZVAlertsManager::shared().alerts()) {
        if (alert->window() && alert->window()->isVisible()) return alert;
      }
      return nullptr;
    };
    c.request(inner);
    ASSERT_TRUE(processEventsUntil([&] { return shown() != nullptr; }));
    const std::shared_ptr<ZVAlert> alert = shown();
    EXPECT_EQ(alert->messageText(), "No file manager answered");
    EXPECT_EQ(alert->informativeText(), QString::fromUtf8(c.informative));
    EXPECT_EQ(Tabs::zv_topSheet(*parent), alert->window()) << "a sheet of the request's window";
    // Ended here so that the next round waits for an alert of its own and this one does not
    // outlast its parent window.
    alert->endSheetModal();
  }
}

// A file manager that answers late, or fallbacks that take seconds, leave
// the user waiting: the busy cursor shows from the request on, the window
// meanwhile answering events, and goes once the request has answered
// (shown, or said to have shown nothing).
TEST(FinderRevealWaiting, TheBusyCursorShowsFromTheRequestUntilItHasAnswered) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  TempDir dir;
  dir.writeFile("file.txt", 10);
  dir.makeDir("one");
  const QString file = QString::fromStdString(dir.file("file.txt"));
  const auto busy = [] {
    // Qt returns null when no override cursor is set, which counts as not busy.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BusyCursor;
  };
  const struct {
    const char* name;
    // Empty means that this case runs with no fake file manager on the bus.
    std::optional<FakeFileManager::Answer> fileManager;
    FakeXdgOpen::Behaviour opener;
    std::function<void()> request;
  } cases[] = {
      {"the file manager shows the folder", FakeFileManager::Answer::Accept, {}, [&] { FinderReveal::revealInFinderUrl(url(dir, "one"), nullptr); }},
      {"refused, the slow fallback opens the folder", FakeFileManager::Answer::Refuse,
       FakeXdgOpen::Behaviour{FakeXdgOpen::Kind::Runs, 0, 0.5},
       [&] { FinderReveal::revealInFinderUrl(QUrl::fromLocalFile(file), nullptr); }},
      {"nothing shows the properties", std::nullopt, FakeXdgOpen::Behaviour{FakeXdgOpen::Kind::Missing},
       [&] { FinderReveal::showInfoForPaths({file}, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file manager and the opener are made anew for each case and destroyed at the end of the
    // round, so the answers of one case do not carry over to the next.
    std::optional<FakeFileManager> fileManager;
    if (c.fileManager) {
      fileManager.emplace(*c.fileManager);
      ASSERT_TRUE(fileManager->isReady());
    }
    FakeXdgOpen opener(c.opener);
    c.request();
    // The test processes no events between the request and this check, so the cursor has to be up
    // by the time the request returns.
    EXPECT_TRUE(busy()) << "at once";
    ASSERT_TRUE(processEventsUntil([&] { return !busy(); }));
    // Override cursors stack in Qt, and only null means the stack is empty. The wait above would
    // also end with a cursor of another shape still on top.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "every busy cursor shown went again";
  }
}
