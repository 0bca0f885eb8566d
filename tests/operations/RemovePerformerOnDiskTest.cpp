#include <gtest/gtest.h>

#include <filesystem>

#include "PerformerFixture.h"
#include "TempDir.h"

namespace {
// Whether there is an entry at `path` itself, a dangling link included.
bool entryIsAt(const QByteArray& path) {
  return std::filesystem::symlink_status(path.toStdString()).type() != std::filesystem::file_type::not_found;
}
}  // namespace

// Files and a dangling link of a real folder go to a private home Trash,
// each with its info file; the items record where they are now.
TEST(RemovePerformerOnDisk, ItemsGoToTheTrashWithTheirInfoFiles) {
  TempDir dir;
  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.file("data")));
  dir.writeFile("src/a.txt", 3);
  dir.writeFile("src/other/a.txt", 5);
  std::filesystem::create_symlink("nowhere", dir.file("src/dangling"));
  const std::vector<QByteArray> paths{QByteArray::fromStdString(dir.file("src/a.txt")),
                                      QByteArray::fromStdString(dir.file("src/other/a.txt")),
                                      QByteArray::fromStdString(dir.file("src/dangling"))};
  auto items = operationItems(paths);
  const QByteArray trash = QByteArray::fromStdString(dir.file("data/Trash"));
  auto performer = RemovePerformer::create(trash, quickTimings());
  auto listener = std::make_shared<RecordingPerformerListener>();
  ASSERT_TRUE(performUntilComplete(*performer, items, listener));
  qputenv("XDG_DATA_HOME", savedDataHome);

  QList<QByteArray> trashedNames;
  for (const auto& item : items) {
    SCOPED_TRACE(item->path().toStdString());
    ASSERT_TRUE(item->state().isSuccess());
    EXPECT_FALSE(entryIsAt(item->path()));
    EXPECT_EQ(item->destFolderUrl(), trash + "/files");
    const QByteArray name = item->copyItem()->getName();
    trashedNames.append(name);
    EXPECT_TRUE(entryIsAt(trash + "/files/" + name));
    EXPECT_TRUE(entryIsAt(trash + "/info/" + name + ".trashinfo"));
  }
  EXPECT_NE(trashedNames[0], trashedNames[1]);  // two "a.txt" keep apart in the Trash
  EXPECT_TRUE(std::filesystem::is_symlink((trash + "/files/" + trashedNames[2]).toStdString()));
  EXPECT_EQ(listener->removedPaths().size(), 3);
}
