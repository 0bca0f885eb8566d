#include <gtest/gtest.h>

#include <unistd.h>

#include <QStandardPaths>

#include "PerformerFixture.h"
#include "RootLoopRemoverFixture.h"

namespace {

using namespace TrashFixture;

// Puts the removers' environment back when the test ends.
struct StandardRemoverEnvironment {
  explicit StandardRemoverEnvironment(FinderRemoverEnvironment environment) {
    FinderRemoverEnvironment::setStandard(std::move(environment));
  }
  ~StandardRemoverEnvironment() { FinderRemoverEnvironment::setStandard({}); }
};

// The whole road as root, through the real sudo (which asks root for no
// password): the Trash refuses a locked file, the retry as root moves it into
// the test's own home Trash with its info file, and the item ends a success.
TEST(RetryAsRootOnDisk, ALockedFileRefusedByTheTrashEndsThereThroughTheRootLoop) {
  const QString sudo = QStandardPaths::findExecutable(QStringLiteral("sudo"));
  if (::geteuid() != 0 || sudo.isEmpty()) GTEST_SKIP() << "needs root and the real sudo";
  RootLoopRemoverFixture loop(sudo);
  if (!flagsWork(loop.file(""))) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const QByteArray path = loop.file("locked");
  writeFile(path, "contents");
  ASSERT_EQ(FileImmutability::write(path, {true, false}), 0);

  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", loop.file("data"));
  loop.trashOwner = FreedesktopTrash();
  StandardRemoverEnvironment environment(loop.environment());
  auto items = operationItems({path});
  const QByteArray trash = loop.file("data/Trash");
  auto performer = RemovePerformer::create(trash, quickTimings());
  auto listener = std::make_shared<RecordingPerformerListener>();
  const bool completed = performUntilComplete(*performer, items, listener, RootLoopRemoverFixture::kWaitMs);
  qputenv("XDG_DATA_HOME", savedDataHome);
  ASSERT_TRUE(completed);

  EXPECT_TRUE(items[0]->state().isSuccess());
  EXPECT_FALSE(entryExists(path));
  EXPECT_EQ(namesIn(trash + "/files"), std::vector<QByteArray>{"locked"});
  EXPECT_TRUE(entryExists(trash + "/info/locked.trashinfo"));
  EXPECT_EQ(contentOf(trash + "/files/locked"), "contents");
  EXPECT_TRUE(loop.promptBroughtForward);
}

}  // namespace
