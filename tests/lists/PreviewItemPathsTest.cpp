/*
 * Tests two helpers that summarise a selection of items for a preview. PreviewItemPaths takes a
 * list of items and yields the path for an index, which must match fullPath() at the time of
 * construction and outlast later changes to the tree. PreviewDateRange is fed dates one by one and
 * reports the bounds of the known ones.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <optional>

#include "ScanTreeFixture.h"
#include "lists/PreviewDateRange.h"
#include "lists/PreviewItemPaths.h"

namespace {

TEST(PreviewItemPaths, EachPathIsTheItemsFullPathWhateverFoldersTheSelectionMixes) {
  TreeFixture slashRoot;
  VolumeSystemItem* volume = slashRoot.volume(1000, 10, "/");
  FileSystemItem* onVolume = slashRoot.file(volume, "etc", 1);

  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan/");
  FolderSystemItem* a = tree.folder(root, "a");
  // The bytes 0xFF and 0xFE never occur in UTF-8, so the path has to be handled as raw bytes; a
  // round trip through QString would alter it.
  FolderSystemItem* b = tree.folder(a, "b\xff\xfe");
  FileSystemItem* inA = tree.file(a, "one.txt", 1);
  FileSystemItem* inB = tree.file(b, "two\x80.bin", 1);
  FileSystemItem* inA2 = tree.file(a, "three", 1);
  FileSystemItem* inRoot = tree.file(root, "four", 1);

  // Folders revisited out of order, a folder with a child of it, the roots
  // themselves, and a root whose path ends with the separator.
  const std::vector<FileSystemItem*> items = {inA, inB, inA2, a, inRoot, root, b, inB, volume, onVolume};
  const PreviewItemPaths paths(items);
  ASSERT_EQ(paths.size(), items.size());
  // One buffer serves every call, so each path must fully replace the last. The path of inB, for
  // example, is followed by the shorter one of inA2, and leftover bytes would show up in the
  // comparison.
  QByteArray reused;
  for (size_t i = 0; i < items.size(); ++i) {
    paths.pathAt(i, reused);
    EXPECT_EQ(reused, items[i]->fullPath()) << i;
    EXPECT_EQ(paths.pathAt(i), items[i]->fullPath()) << i;
  }
  EXPECT_EQ(PreviewItemPaths(std::vector<FileSystemItem*>()).size(), 0u);
}

// The names are read from the tree, not copied: the paths still read as
// they were taken after a rename and after everyone else let the tree go.
TEST(PreviewItemPaths, ReadsThePathsAsTakenAfterARenameAndOnceTheTreeIsOtherwiseReleased) {
  // The optional lets the fixture be destroyed in the middle of the test while paths lives on.
  std::optional<TreeFixture> tree(std::in_place);
  FolderSystemItem* root = tree->root("/scan");
  FileSystemItem* renamed = tree->file(tree->folder(root, "a"), "before.txt", 1);
  FileSystemItem* kept = tree->file(root, "kept", 1);
  const PreviewItemPaths paths({renamed, kept});
  renamed->updatePath("after-a-much-longer-name.txt");
  // Confirms that the tree itself shows the new name, so the old name read below can only come
  // from what paths kept.
  ASSERT_EQ(renamed->fullPath(), QByteArray("/scan/a/after-a-much-longer-name.txt"));
  tree.reset();
  // With the fixture gone, renamed and kept are no longer dereferenced; the expected paths are
  // literals instead.
  EXPECT_EQ(paths.pathAt(0), QByteArray("/scan/a/before.txt"));
  EXPECT_EQ(paths.pathAt(1), QByteArray("/scan/kept"));
}

TEST(PreviewDateRange, KeepsTheEarliestAndLatestInAnyOrderAndLeavesOutUnknownDates) {
  // The trailing Z fixes the times to UTC, so the results do not depend on the local time zone.
  const auto at = [](const char* text) {
    return std::optional<QDateTime>(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate));
  };
  struct Case {
    std::vector<std::optional<QDateTime>> added;
    std::vector<QDateTime> bounds;
  };
  // The number of bounds follows the known dates added: none gives an empty list, one gives a
  // single bound, and two equal dates give that date twice. An empty optional and an invalid
  // QDateTime both count as unknown. In the five-entry case the null is skipped and 2024 and 2027
  // remain, although neither was added first.
  const Case cases[] = {
      {{}, {}},
      {{std::nullopt, QDateTime()}, {}},
      {{at("2026-05-01T00:00:00Z")}, {*at("2026-05-01T00:00:00Z")}},
      {{at("2026-05-01T00:00:00Z"), at("2026-05-01T00:00:00Z")},
       {*at("2026-05-01T00:00:00Z"), *at("2026-05-01T00:00:00Z")}},
      {{at("2026-05-01T00:00:00Z"), std::nullopt, at("2024-01-09T00:00:00Z"), at("2027-02-03T00:00:00Z"),
        at("2025-07-07T00:00:00Z")},
       {*at("2024-01-09T00:00:00Z"), *at("2027-02-03T00:00:00Z")}},
      {{at("2027-02-03T00:00:00Z"), at("2024-01-09T00:00:00Z")},
       {*at("2024-01-09T00:00:00Z"), *at("2027-02-03T00:00:00Z")}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    PreviewDateRange range;
    for (const std::optional<QDateTime>& date : cases[i].added) range.add(date);
    EXPECT_EQ(range.bounds(), cases[i].bounds) << i;
  }
}

}  // namespace
