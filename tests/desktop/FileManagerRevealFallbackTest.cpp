/*
 * Follows FileManagerReveal from a path to what the desktop is asked to show: a file manager call
 * over the session bus or, when that is refused or nobody answers, a folder opened through
 * xdg-open. FakeFileManager and FakeXdgOpen record the two routes, and the fixture supplies a real
 * folder and file whose path contains quotes and a newline. Requests are answered later, so the
 * tests wait for a recorded call, a run or a completion before they compare anything.
 */
#include "desktop/FileManagerReveal.h"

#include "EventLoop.h"
#include "FakeFileManager.h"
#include "FakeXdgOpen.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A folder name no script quoting would survive.
const std::string kHostileName = "a \"quoted\" name\nwith a newline";

class FileManagerRevealFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, and GoogleTest then leaves out the test body as well,
    // so no test runs without a bus.
    if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
    dir_.makeDir(kHostileName);
    dir_.writeFile(kHostileName + "/report.txt", 4);
  }
  QString pathOf(const std::string& relative) const { return QString::fromStdString(dir_.file(relative)); }

  TempDir dir_;
};

}  // namespace

TEST_F(FileManagerRevealFallbackTest, FolderIsShownAndAnythingElseIsSelectedInItsFolder) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  struct Case {
    std::string relative;
    const char* method;
  };
  // vanished.txt is never created: a path that does not exist is treated like a file and goes to
  // ShowItems, not ShowFolders.
  const Case cases[] = {
      {kHostileName, "ShowFolders"},
      {kHostileName + "/report.txt", "ShowItems"},
      {kHostileName + "/vanished.txt", "ShowItems"},
  };
  // The fake keeps its calls across the cases, so the count to wait for rises 1, 2, 3 and
  // calls().last() belongs to the current case.
  int expectedCalls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    FileManagerReveal::openInFinderColumnView(QUrl::fromLocalFile(pathOf(c.relative)));
    ASSERT_TRUE(fileManager.waitForCalls(++expectedCalls));
    FileManagerCall call = fileManager.calls().last();
    EXPECT_EQ(call.method, c.method);
    ASSERT_EQ(call.addresses.size(), 1);
    EXPECT_EQ(QUrl(call.addresses[0]).toLocalFile(), pathOf(c.relative));
    EXPECT_EQ(call.startupId, "");
  }
}

TEST_F(FileManagerRevealFallbackTest, RefusedRevealOpensTheFolderThroughTheDesktop) {
  FakeFileManager fileManager(FakeFileManager::Answer::Refuse);
  ASSERT_TRUE(fileManager.isReady());
  FakeXdgOpen opened;
  FileManagerReveal::openInFinderColumnView(QUrl::fromLocalFile(pathOf(kHostileName)));
  ASSERT_TRUE(opened.waitForRuns(1));
  EXPECT_EQ(opened.urls()[0].toLocalFile(), pathOf(kHostileName));

  // For a file the fallback opens the folder around it; handing over the file itself would launch
  // it in some program instead of showing where it is.
  FileManagerReveal::openInFinderColumnView(QUrl::fromLocalFile(pathOf(kHostileName + "/report.txt")));
  ASSERT_TRUE(opened.waitForRuns(2));
  EXPECT_EQ(opened.urls()[1].toLocalFile(), pathOf(kHostileName));
  // Refused calls are recorded too, so both reveals were tried with the file manager before the
  // desktop was asked.
  EXPECT_EQ(fileManager.calls().size(), 2);
}

TEST_F(FileManagerRevealFallbackTest, AddressesThatAreNoFilesAreIgnored) {
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  FakeXdgOpen opened;
  FileManagerReveal::openInFinderColumnView(QUrl("https://example.org/"));
  // The web address leaves nothing to wait for, so a valid reveal follows it; once that call has
  // arrived, a count of one shows that the first request sent none.
  FileManagerReveal::openInFinderColumnView(QUrl::fromLocalFile(pathOf(kHostileName)));
  ASSERT_TRUE(fileManager.waitForCalls(1));
  EXPECT_EQ(fileManager.calls().size(), 1);
  EXPECT_EQ(fileManager.calls()[0].method, "ShowFolders");
  EXPECT_TRUE(opened.urls().isEmpty());
}

// A reveal counts as shown when the file manager accepted it or the desktop
// opened every folder in its place; properties only when the file manager
// accepted, since an opened folder shows none.
TEST_F(FileManagerRevealFallbackTest, TheCompletionSaysWhetherAnythingShowedWhatWasAsked) {
  using Opener = FakeXdgOpen::Kind;
  struct Case {
    const char* name;
    bool fileManager;
    Opener opener;
    bool revealShown;
    bool propertiesShown;
  };
  const Case cases[] = {
      {"the file manager answers", true, Opener::Runs, true, true},
      {"no file manager, the folder opens", false, Opener::Runs, true, false},
      {"no file manager, nothing opens folders", false, Opener::Missing, false, false},
  };
  // A file and a folder together need both ShowItems and ShowFolders, yet the caller must get a
  // single combined answer.
  const QList<QUrl> items = {QUrl::fromLocalFile(pathOf(kHostileName + "/report.txt")),
                             QUrl::fromLocalFile(pathOf(kHostileName))};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built just for the case that wants it and destroyed with the loop pass, so the later cases
    // find no file manager on the bus.
    std::optional<FakeFileManager> fileManager;
    if (c.fileManager) {
      fileManager.emplace();
      ASSERT_TRUE(fileManager->isReady());
    }
    FakeXdgOpen opener(FakeXdgOpen::Behaviour{c.opener});
    // Lists instead of flags, so a completion that is called twice shows up as a second element.
    std::vector<bool> reveals;
    std::vector<bool> properties;
    FileManagerReveal::revealItems(items, [&](bool shown) { reveals.push_back(shown); });
    FileManagerReveal::showPropertiesOfPaths({pathOf(kHostileName)}, [&](bool shown) { properties.push_back(shown); });
    ASSERT_TRUE(processEventsUntil([&] { return !reveals.empty() && !properties.empty(); }));
    // Leaves time for a surplus answer to arrive before the lists are compared.
    processEventsFor(20);
    EXPECT_EQ(reveals, std::vector<bool>{c.revealShown}) << "once, for both parts";
    EXPECT_EQ(properties, std::vector<bool>{c.propertiesShown});
  }
}
