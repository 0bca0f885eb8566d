#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "ScriptSandbox.h"
#include "StandInRun.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "tasks/RemovePermanentlyBashScript.h"
#include "tasks/ShellPathUtil.h"

namespace {

using namespace TrashFixture;
using Flags = FileImmutability::Flags;

class RemovePermanentlyScript : public testing::Test {
 protected:
  void TearDown() override { clearFlagsBelow(base()); }
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  QByteArray at(const QByteArray& name) const { return base() + '/' + name; }
  // The entry at `path` as the user chose it: the object there now.
  static ChosenItem chosenAt(const QByteArray& path) { return ChosenItem{path, FileIdentity::of(path).value()}; }
  // The line the script gives an item: the user it acts for, the item's
  // identity and path, one word each, printed by bash itself into the
  // program's standard input.
  static QByteArray removeLine(const FileIdentity& identity, const QByteArray& path) {
    return "printf '%s\\0' --uid " + QByteArray::number(::getuid()) + " --expect " +
           ShellPathUtil::shelled(identity.text()) + " -- " + ShellPathUtil::shelled(path) + " | trevant-remove\n";
  }

  TempDir folder_;
};

// One line per distinct path with an entry when the text is built, in the
// order given, with the identity the item was chosen with; nothing for the
// flags, which the program clears and sets back itself.
TEST_F(RemovePermanentlyScript, TextHasOneLinePerDistinctExistingItem) {
  const FileIdentity stale{7, 9};
  struct Case {
    const char* name;
    // Makes the entries and answers the items and the text expected.
    std::function<std::pair<ChosenItems, QByteArray>()> prepare;
  };
  const std::vector<Case> cases = {
      {"no item", [] { return std::pair{ChosenItems{}, QByteArray()}; }},
      {"a path that is gone", [&] { return std::pair{ChosenItems{{at("gone"), stale}}, QByteArray()}; }},
      {"a plain file, named twice",
       [this] {
         writeFile(at("plain"));
         const ChosenItem plain = chosenAt(at("plain"));
         return std::pair{ChosenItems{plain, {at("plain/"), plain.identity}}, removeLine(plain.identity, at("plain"))};
       }},
      {"a dangling link, as the link",
       [this] {
         makeLink(at("nowhere"), at("dangling"));
         const ChosenItem link = chosenAt(at("dangling"));
         return std::pair{ChosenItems{link}, removeLine(link.identity, at("dangling"))};
       }},
      {"two items, in the order given, one of them gone",
       [&] {
         writeFile(at("b"));
         writeFile(at("a"));
         const ChosenItem b = chosenAt(at("b"));
         const ChosenItem a = chosenAt(at("a"));
         return std::pair{ChosenItems{b, {at("gone"), stale}, a},
                          removeLine(b.identity, at("b")) + removeLine(a.identity, at("a"))};
       }},
      // The script does not judge the identity: the program compares it
      // with the entry under the opened parent when it runs.
      {"an identity that is no longer the entry's",
       [&] {
         writeFile(at("swapped"));
         return std::pair{ChosenItems{{at("swapped"), stale}}, removeLine(stale, at("swapped"))};
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const auto [items, expected] = each.prepare();
    const QByteArray text = RemovePermanentlyBashScript(items).buildScript();
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(text.contains("chattr"));
    EXPECT_FALSE(text.contains("rm "));
  }
}

// Whatever the name, the program receives the identity, its folder's, the
// scan's beginning and the path as one NUL-ended word each on its standard
// input, with no argument on its command line, and nothing in a name runs.
TEST_F(RemovePermanentlyScript, AHostileNameStaysOneWordOnStandardInput) {
  ScriptSandbox sandbox;
  sandbox.addRecorder(RemovePermanentlyBashScript::kRemoveProgram, true);
  ChosenItems items;
  QByteArray expectedInput;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    const QByteArray path = sandbox.pathInWork(name);
    sandbox.writeFile(path);
    ChosenItem item = chosenAt(path);
    item.folder = FileIdentity::of(sandbox.workPath());
    item.scanBegan = FileMoment{1'700'000'000'000'000'000};
    items.append(item);
    for (const QByteArray& word : {QByteArray("--uid"), QByteArray::number(::getuid()), QByteArray("--expect"),
                                   item.identity.text(), QByteArray("--expect-folder"), item.folder->text(),
                                   QByteArray("--scan-began"), QByteArray("1700000000.000000000"), QByteArray("--"), path})
      expectedInput += word + '\0';
  }
  const ScriptSandbox::Outcome outcome = sandbox.run(RemovePermanentlyBashScript(items).buildScript());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.constData();
  EXPECT_EQ(sandbox.calls(RemovePermanentlyBashScript::kRemoveProgram),
            std::vector<ScriptSandbox::Arguments>(items.size()));
  EXPECT_EQ(sandbox.input(RemovePermanentlyBashScript::kRemoveProgram), expectedInput);
  EXPECT_FALSE(sandbox.wasPwned());
}

// Run as root by real bash with the stand-ins on PATH: the chosen locked
// items with names a shell would take for syntax are gone, their folder has
// its own flags again, and an item replaced since it was chosen stays, as
// does the rest of the folder.
TEST_F(RemovePermanentlyScript, RemovesTheChosenLockedItemsAndLeavesAReplacedOne) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const Flags folderFlags[] = {{true, false}, {false, true}, {true, true}};
  for (const Flags& flags : folderFlags) {
    SCOPED_TRACE(testing::Message() << "folder immutable " << flags.immutable << ", append-only " << flags.appendOnly);
    const QByteArray folder = at("locked folder");
    makeFolder(folder);
    ChosenItems items;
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
      items.append(chosenAt(path));
      ++index;
    }
    writeFile(folder + "/replaced", "chosen");
    items.insert(1, chosenAt(folder + "/replaced"));
    writeFile(folder + "/spare", "put there since");
    ASSERT_EQ(::rename((folder + "/spare").constData(), (folder + "/replaced").constData()), 0);
    writeFile(folder + "/bystander");
    FileImmutability::write(folder, flags);

    const StandInRun run = runWithStandIns(RemovePermanentlyBashScript(items).buildScript(), QString::fromUtf8(base()));

    EXPECT_EQ(namesIn(folder), (std::vector<QByteArray>{"bystander", "replaced"})) << run.standardError.constData();
    EXPECT_EQ(contentOf(folder + "/replaced"), "put there since");
    EXPECT_TRUE(run.standardOutput.contains("refused\t" + folder + "/replaced\t")) << run.standardOutput.constData();
    EXPECT_EQ(FileImmutability::of(folder), flags);
    EXPECT_FALSE(entryExists(at("pwned")));
    clearFlagsBelow(base());
    ASSERT_EQ(::system(("rm -rf -- " + ShellPathUtil::shelled(folder)).constData()), 0);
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

  runWithStandIns(RemovePermanentlyBashScript({chosenAt(at("item"))}).buildScript(), QString::fromUtf8(base()));

  EXPECT_EQ(contentOf(at("item/mounted/kept")), "kept");
  EXPECT_FALSE(entryExists(at("item/own file")));
  ASSERT_EQ(::umount2(at("item/mounted").constData(), MNT_DETACH), 0);
}

}  // namespace
