#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "StandInRun.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "files/FileImmutability.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/MoveToTrashUsingFinderBashScript.h"

namespace {

using namespace TrashFixture;

// Opens the delete blocks and the unlock block alike, so counting it gives the two kinds together.
constexpr const char* kBlockStart = "osascript << 'EOF'\n";
constexpr const char* kEntry = "set end of filesToDelete to posixFile\n";

// The entries of each delete block, in order.
std::vector<int> entriesPerBlock(const QByteArray& text) {
  std::vector<int> entries;
  // A block reaches from the line that empties the list to the line that deletes it. Going on from
  // that end finds the next block, and the loop stops when indexOf answers -1.
  qsizetype at = 0;
  while ((at = text.indexOf("set filesToDelete to {}\n", at)) >= 0) {
    const qsizetype end = text.indexOf("set result to delete filesToDelete\n", at);
    entries.push_back(int(text.mid(at, end - at).count(kEntry)));
    at = end;
  }
  return entries;
}

class FinderTrashScript : public testing::Test {
 protected:
  // Runs before folder_ is destroyed; entries of a folder still marked immutable could not be
  // removed with it.
  void TearDown() override { clearFlagsBelow(base()); }
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  QByteArray at(const QByteArray& name) const { return base() + '/' + name; }
  // False means that the flag could not be set, which the tests take as a reason to skip, not as a
  // failure.
  bool lockFolder(const QByteArray& folder) const { return FileImmutability::write(folder, {true, false}) == 0; }

  TempDir folder_;
};

// One delete block per ten thousand existing items, and one unlock block
// when a parent folder is locked.
TEST_F(FinderTrashScript, DeletesInBlocksOfTenThousand) {
  struct Case {
    const char* name;
    int items;
    bool lockedParent;
    std::vector<int> blocks;
    int hereDocuments;
  };
  // 10,001 items make blocks of 10,000 and 1, so two here-documents, and the unlock block of a
  // locked parent makes three. Exactly 10,000 still fit in one block.
  const Case cases[] = {
      {"10,001 items", 10001, false, {10000, 1}, 2},
      {"10,001 items in a locked folder", 10001, true, {10000, 1}, 3},
      {"10,000 items", 10000, false, {10000}, 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const QByteArray folder = at(each.name);
    makeFolder(folder);
    QList<QByteArray> paths;
    for (int index = 0; index < each.items; ++index) {
      paths.append(folder + "/item " + QByteArray::number(index));
      writeFile(paths.back());
    }
    // The lock comes after the files are written, because an immutable folder takes no new
    // entries.
    if (each.lockedParent && !lockFolder(folder)) GTEST_SKIP() << "no immutable flag here";
    const QByteArray text = MoveToTrashUsingFinderBashScript(paths).buildScript();
    EXPECT_EQ(entriesPerBlock(text), each.blocks);
    EXPECT_EQ(text.count(kBlockStart), each.hereDocuments);
    clearFlagsBelow(folder);
  }
}

TEST_F(FinderTrashScript, WritesWhatExistsAndUnlocksEachLockedFolderOnce) {
  const QByteArray folder = at("locked");
  makeFolder(folder);
  writeFile(folder + "/a");
  writeFile(folder + "/b");
  // The link's target is never made. The link itself exists all the same, so the script has to
  // list it.
  makeLink(at("nowhere"), at("dangling"));
  const bool locked = lockFolder(folder);

  EXPECT_EQ(MoveToTrashUsingFinderBashScript({}).buildScript(), "");
  EXPECT_EQ(MoveToTrashUsingFinderBashScript({at("gone"), at("gone too")}).buildScript(), "");
  const QByteArray text =
      MoveToTrashUsingFinderBashScript({folder + "/a", folder + "/b", at("dangling"), at("gone")}).buildScript();
  // Counts a, b and the dangling link; the path that does not exist is left out.
  EXPECT_EQ(entriesPerBlock(text), std::vector<int>{3});
  EXPECT_TRUE(text.contains("set posixFile to \"" + at("dangling") + "\" as POSIX file\n"));
  EXPECT_FALSE(text.contains("gone"));
  // What was checked so far holds with or without the lock, so the skip waits until here.
  if (!locked) GTEST_SKIP() << "no immutable flag here";
  // Two of the chosen items are in this folder, yet it is unlocked once.
  EXPECT_EQ(text.count("set posixFile to \"" + folder + "\" as POSIX file\nset fItem to item posixFile\n"
                                                        "set locked of fItem to false\n"),
            1);
}

class FinderTrashScriptAsNobody : public FinderTrashScript {
 protected:
  void SetUp() override {
    // Only root can give files to kNobody and start a process as that user.
    if (::getuid() != 0) GTEST_SKIP() << "needs root to run the script as another user";
    QString why;
    if (standInsFolderFor(StandInUser{kNobody, kNogroup}, &why).isEmpty()) GTEST_SKIP() << why.toStdString();
    ::chmod(base().constData(), 0755);
    makeFolder(home());
    makeFolder(home() + "/work");
    makeFolder(home() + "/.local");
    makeFolder(home() + "/.local/share");
    chownTree(home(), kNobody, kNogroup);
  }
  QByteArray home() const { return at("home"); }
  // The script is built by the test's own process, as root, and only its run happens as kNobody.
  StandInRun run(const QList<QByteArray>& paths) const {
    return runWithStandIns(MoveToTrashUsingFinderBashScript(paths).buildScript(), QString::fromUtf8(home()),
                           StandInUser{kNobody, kNogroup});
  }
};

// The stand-in's delete puts the items, whatever their names, into the
// Trash of the user that runs the script.
TEST_F(FinderTrashScriptAsNobody, ItemsReachThatUsersTrash) {
  // Each odd name would break careless quoting: a quote with a backslash, a line break, a command
  // substitution, bytes that are not UTF-8, and the word that ends the here-document.
  const QByteArray names[] = {"plain", "quote\"back\\slash", "new\nline", "$(touch pwned)", "\xff\xfe latin\xe9",
                              "EOF"};
  QList<QByteArray> paths;
  for (const QByteArray& name : names) {
    paths.append(home() + "/work/" + name);
    writeFile(paths.back());
  }
  // The files were written by root after SetUp gave the tree away, so it is handed over again.
  chownTree(home(), kNobody, kNogroup);

  const StandInRun result = run(paths);

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(namesIn(home() + "/work"), std::vector<QByteArray>{});
  std::vector<QByteArray> expected(std::begin(names), std::end(names));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(home() + "/.local/share/Trash/files"), expected);
  EXPECT_EQ(ownerOf(home() + "/.local/share/Trash/info"), (Owner{kNobody, kNogroup}));
  // A file of this name would mean that "$(touch pwned)" was run as a command.
  EXPECT_FALSE(entryExists(home() + "/pwned"));
}

// The user may not clear a lock: the unlock statement's refusal is the
// block's one error marker, and the item stays.
TEST_F(FinderTrashScriptAsNobody, UnlockingALockedItemGivesARefusalMarker) {
  const QByteArray item = home() + "/work/locked";
  writeFile(item);
  chownTree(home(), kNobody, kNogroup);
  // Locked last, since the owner of an immutable file cannot be changed.
  if (FileImmutability::write(item, {true, false}) != 0) GTEST_SKIP() << "no immutable flag here";

  const StandInRun result = run({item});

  // The refusal does not show in the exit status; it travels as a marker on standard error, which
  // is parsed next.
  EXPECT_EQ(result.exitCode, 0);
  const auto errors = BashTaskExecutionResult::errorsFromOutputData(result.standardError);
  ASSERT_TRUE(errors.has_value()) << result.standardError.constData();
  ASSERT_EQ(errors->size(), 1);
  EXPECT_EQ(errors->front().code, -5000);
  EXPECT_TRUE(entryExists(item));
}

}  // namespace
