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
// password): the Trash refuses locked files, the retry as root moves them
// into the test's own home Trash with their info files, and the items end a
// success that records where each went in the Trash, a name taken there
// numbered, as for items the user's own rights put there.
TEST(RetryAsRootOnDisk, LockedFilesRefusedByTheTrashEndThereThroughTheRootLoop) {
  const QString sudo = QStandardPaths::findExecutable(QStringLiteral("sudo"));
  if (::geteuid() != 0 || sudo.isEmpty()) GTEST_SKIP() << "needs root and the real sudo";
  RootLoopRemoverFixture loop(sudo);
  if (!flagsWork(loop.file(""))) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const QByteArray locked = loop.file("locked");
  const QByteArray notes = loop.file("notes.txt");
  writeFile(locked, "contents");
  writeFile(notes, "notes");
  for (const QByteArray& path : {locked, notes}) ASSERT_EQ(FileImmutability::write(path, {true, false}), 0);

  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", loop.file("data"));
  // A "locked" trashed before from elsewhere takes the name in the Trash.
  ::mkdir(loop.file("elsewhere").constData(), 0755);
  writeFile(loop.file("elsewhere/locked"), "earlier");
  const bool earlierTrashed = FreedesktopTrash().trashItem(loop.file("elsewhere/locked")).succeeded();
  loop.trashOwner = FreedesktopTrash();
  StandardRemoverEnvironment environment(loop.environment());
  auto items = operationItems({locked, notes});
  const QByteArray trash = loop.file("data/Trash");
  auto performer = RemovePerformer::create(trash, quickTimings());
  auto listener = std::make_shared<RecordingPerformerListener>();
  const bool completed = performUntilComplete(*performer, items, listener, RootLoopRemoverFixture::kWaitMs);
  qputenv("XDG_DATA_HOME", savedDataHome);
  ASSERT_TRUE(earlierTrashed);
  ASSERT_TRUE(completed);

  for (const auto& item : items) EXPECT_TRUE(item->state().isSuccess()) << item->path().constData();
  EXPECT_FALSE(entryExists(locked));
  EXPECT_EQ(namesIn(trash + "/files"), (std::vector<QByteArray>{"locked", "locked 1", "notes.txt"}));
  EXPECT_TRUE(entryExists(trash + "/info/locked 1.trashinfo"));
  EXPECT_EQ(contentOf(trash + "/files/locked 1"), "contents");
  EXPECT_EQ(items[0]->currentURL(), trash + "/files/locked 1");
  EXPECT_EQ(items[1]->currentURL(), trash + "/files/notes.txt");
  ASSERT_TRUE(items[0]->copyItem().has_value());
  EXPECT_EQ(items[0]->destFolderUrl(), trash + "/files");
  EXPECT_TRUE(loop.promptBroughtForward);
}

}  // namespace
