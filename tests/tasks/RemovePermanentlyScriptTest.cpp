#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include "ScriptSandbox.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "platform/FileImmutability.h"
#include "tasks/RemovePermanentlyBashScript.h"

namespace {

using namespace TrashFixture;
using Flags = FileImmutability::Flags;

class RemovePermanentlyScript : public testing::Test {
 protected:
  void TearDown() override { clearFlagsBelow(base()); }
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  QByteArray at(const QByteArray& name) const { return base() + '/' + name; }
  QByteArray word(const QByteArray& name) const { return '"' + at(name) + '"'; }

  TempDir folder_;
};

// The text follows what is on disk when it is built: flags are cleared only
// where they are set (never on a link), a folder shared by several items is
// treated once, and its flags come back after its items are gone.
TEST_F(RemovePermanentlyScript, TextFollowsTheFlagsAndEntriesOnDisk) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  struct Case {
    const char* name;
    std::function<void()> fixture;
    QList<QByteArray> paths;
    QByteArray expected;
  };
  const std::vector<Case> cases = {
      {"no path", [] {}, {}, ""},
      {"a path that is gone", [] {}, {at("gone")}, ""},
      {"a plain file, named twice", [this] { writeFile(at("plain")); }, {at("plain"), at("plain/")},
       "rm -rf --one-file-system -- " + word("plain") + "\n"},
      {"a dangling link", [this] { makeLink(at("nowhere"), at("dangling")); }, {at("dangling")},
       "rm -rf --one-file-system -- " + word("dangling") + "\n"},
      {"an immutable, append-only file",
       [this] {
         writeFile(at("locked"));
         FileImmutability::write(at("locked"), {true, true});
       },
       {at("locked")},
       "chattr -i -- " + word("locked") + "\nchattr -a -- " + word("locked") + "\nrm -rf --one-file-system -- " +
           word("locked") + "\n"},
      {"two items of a locked folder",
       [this] {
         makeFolder(at("shared"));
         writeFile(at("shared/a"));
         writeFile(at("shared/b"));
         FileImmutability::write(at("shared"), {true, true});
       },
       {at("shared/a"), at("shared/b")},
       "chattr -i -- " + word("shared") + "\nchattr -a -- " + word("shared") +
           "\nrm -rf --one-file-system -- " + word("shared/a") + "\nrm -rf --one-file-system -- " +
           word("shared/b") + "\nchattr +a -- " + word("shared") + "\nchattr +i -- " + word("shared") + "\n"},
      {"a locked folder removed with its item",
       [this] {
         makeFolder(at("doomed"));
         writeFile(at("doomed/item"));
         FileImmutability::write(at("doomed"), {false, true});
       },
       {at("doomed"), at("doomed/item")},
       "chattr -a -- " + word("doomed") + "\nchattr -a -- " + word("doomed") +
           "\nrm -rf --one-file-system -- " + word("doomed") +
           "\nrm -rf --one-file-system -- " + word("doomed/item") + "\n"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    each.fixture();
    EXPECT_EQ(RemovePermanentlyBashScript(each.paths).buildScript(), each.expected);
    clearFlagsBelow(base());
  }
}

// Run as root by real bash: locked items with names a shell would take for
// syntax are gone, and their folder has its own flags again.
TEST_F(RemovePermanentlyScript, RemovesLockedItemsAndSetsTheirFolderBack) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const Flags folderFlags[] = {{true, false}, {false, true}, {true, true}};
  for (const Flags& flags : folderFlags) {
    SCOPED_TRACE(testing::Message() << "folder immutable " << flags.immutable << ", append-only " << flags.appendOnly);
    const QByteArray folder = at("locked folder");
    makeFolder(folder);
    QList<QByteArray> paths;
    int index = 0;
    for (const QByteArray& name : ScriptSandbox::hostileNames()) {
      const QByteArray path = folder + '/' + name;
      if (index % 2) {
        makeFolder(path);
        writeFile(path + "/inside");
      } else {
        writeFile(path);
      }
      FileImmutability::write(path, {index % 3 == 0, index % 3 == 1});
      paths.append(path);
      ++index;
    }
    writeFile(folder + "/bystander");
    FileImmutability::write(folder, flags);

    ScriptSandbox sandbox;
    const ScriptSandbox::Outcome outcome = sandbox.run(RemovePermanentlyBashScript(paths).buildScript());

    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.constData();
    EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{"bystander"});
    EXPECT_EQ(FileImmutability::of(folder), flags);
    EXPECT_FALSE(sandbox.wasPwned());
    clearFlagsBelow(base());
    ASSERT_EQ(::system(("rm -rf -- '" + folder + "'").constData()), 0);
  }
}

// The scan never counted what is mounted below an item: root's removal must
// not reach into it.
TEST_F(RemovePermanentlyScript, LeavesAFileSystemMountedBelowAnItemUntouched) {
  makeFolder(at("item"));
  writeFile(at("item/own file"));
  makeFolder(at("item/mounted"));
  if (::mount("trevant-test", at("item/mounted").constData(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here (not root, or no mount rights)";
  writeFile(at("item/mounted/kept"), "kept");

  ScriptSandbox sandbox;
  sandbox.run(RemovePermanentlyBashScript({at("item")}).buildScript());

  EXPECT_EQ(contentOf(at("item/mounted/kept")), "kept");
  EXPECT_FALSE(entryExists(at("item/own file")));
  ASSERT_EQ(::umount2(at("item/mounted").constData(), MNT_DETACH), 0);
}

}  // namespace
