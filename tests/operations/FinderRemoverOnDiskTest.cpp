#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "FakeSudo.h"
#include "RootLoopRemoverFixture.h"
#include "files/FileImmutability.h"
#include "operations/FinderRemoveDataInfo.h"
#include "operations/FinderRemoverPermanent.h"
#include "operations/FinderRemoverToTrash.h"
#include "tasks/CustomBashScript.h"
#include "tasks/ShellPathUtil.h"

namespace {

using namespace TrashFixture;

enum class RemoverKind {
  toTrash,
  permanently
};

const char* kindName(RemoverKind kind) { return kind == RemoverKind::toTrash ? "to the Trash" : "for good"; }

const Owner kNobodyOwner{kNobody, kNogroup};

// One remover over a root loop of its own, started through a fake sudo.
class FinderRemoverOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the Trash stand-in gives entries to another user: root only";
  }

  // The prompt waits to be brought forward only for the Trash remover, the
  // one that looks for its window.
  void newLoop(RemoverKind kind = RemoverKind::toTrash) {
    listener = std::make_shared<RecordingRemoverListener>();
    loop.reset();
    loop = std::make_unique<RootLoopRemoverFixture>(sudo.program());
    loop->waitForPrompt = kind == RemoverKind::toTrash;
  }
  std::shared_ptr<FinderRemover> makeRemover(RemoverKind kind) {
    if (kind == RemoverKind::toTrash) {
      return std::make_shared<FinderRemoverToTrash>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(),
                                                    loop->environment());
    }
    return std::make_shared<FinderRemoverPermanent>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(),
                                                    loop->environment());
  }
  static std::shared_ptr<FinderRemoverItem> itemAt(const QByteArray& path) {
    return std::make_shared<FinderRemoverItem>(std::optional<QByteArray>(path));
  }
  bool runToEnd(FinderRemover& remover) {
    if (!remover.start()) return false;
    return processEventsUntil([this] { return listener->finished(); }, RootLoopRemoverFixture::kWaitMs);
  }
  // A file owned by nobody in a folder of nobody's.
  QByteArray nobodysFile(const QByteArray& name) {
    const QByteArray folder = loop->file("items");
    makeFolder(folder);
    writeFile(folder + '/' + name, "contents");
    chownTree(folder, kNobody, kNogroup);
    return folder + '/' + name;
  }

  FakeSudo sudo{RootLoopRemoverFixture::kPassword};
  std::unique_ptr<RootLoopRemoverFixture> loop;
  std::shared_ptr<RecordingRemoverListener> listener;
};

// A locked file of nobody's: root moves it into nobody's Trash (whose ids
// the script was made with), or removes it for good; the password window is
// brought forward while the password is asked.
TEST_F(FinderRemoverOnDisk, ALockedFileGoesToTheBakedInOwnersTrashOrAway) {
  for (const RemoverKind kind : {RemoverKind::toTrash, RemoverKind::permanently}) {
    SCOPED_TRACE(kindName(kind));
    newLoop(kind);
    if (!flagsWork(loop->file(""))) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
    const QByteArray path = nobodysFile("locked \"file\" $(x)");
    ASSERT_EQ(FileImmutability::write(path, {true, false}), 0);
    const auto item = itemAt(path);
    auto remover = makeRemover(kind);
    ASSERT_TRUE(remover->add(item));
    ASSERT_TRUE(runToEnd(*remover));

    EXPECT_EQ(listener->events, (std::vector<std::string>{"removed", "finished"}));
    EXPECT_EQ(listener->removed, std::vector{item});
    EXPECT_FALSE(entryExists(path));
    EXPECT_FALSE(remover->start()) << "a remover runs once";
    EXPECT_FALSE(remover->add(item));
    if (kind == RemoverKind::toTrash) {
      const QByteArray trash = loop->file("home/Trash");
      EXPECT_EQ(namesIn(trash + "/files"), std::vector<QByteArray>{"locked \"file\" $(x)"});
      EXPECT_EQ(ownerOf(trash + "/files/locked \"file\" $(x)"), kNobodyOwner);
      EXPECT_EQ(ownerOf(trash + "/info/locked \"file\" $(x).trashinfo"), kNobodyOwner);
      EXPECT_EQ(ownerOf(trash + "/files"), kNobodyOwner);
      EXPECT_TRUE(loop->promptBroughtForward);
      EXPECT_FALSE(static_cast<FinderRemoverToTrash&>(*remover).shouldActivateSecurityAgent());
    }
  }
}

// While the password is asked, the item's folder is swapped for a link to a
// folder holding an entry of the same name: root acts on neither.
TEST_F(FinderRemoverOnDisk, AFolderSwappedWhileThePasswordIsAskedLeavesEverythingInPlace) {
  for (const RemoverKind kind : {RemoverKind::toTrash, RemoverKind::permanently}) {
    SCOPED_TRACE(kindName(kind));
    newLoop(kind);
    const QByteArray path = nobodysFile("shadow");
    const QByteArray folder = loop->file("items");
    const QByteArray elsewhere = loop->file("elsewhere");
    makeFolder(elsewhere);
    writeFile(elsewhere + "/shadow", "not chosen");
    loop->whilePromptShown = [&] {
      ASSERT_EQ(::rename(folder.constData(), (folder + ".chosen").constData()), 0);
      makeLink(elsewhere, folder);
    };
    auto remover = makeRemover(kind);
    ASSERT_TRUE(remover->add(itemAt(path)));
    ASSERT_TRUE(runToEnd(*remover));

    EXPECT_EQ(listener->events, (std::vector<std::string>{"removed", "finished"}));
    EXPECT_TRUE(listener->removed.empty());
    EXPECT_EQ(contentOf(elsewhere + "/shadow"), "not chosen");
    EXPECT_EQ(contentOf(folder + ".chosen/shadow"), "contents");
    if (kind == RemoverKind::toTrash) {
      EXPECT_TRUE(namesIn(loop->file("home/Trash") + "/files").empty());
    }
  }
}

// Three wrong passwords or a cancel: the task does not run, the listener
// hears so, and the item, still there, is not reported removed.
TEST_F(FinderRemoverOnDisk, ARefusedPasswordReportsNotAllowedAndRemovesNothing) {
  const std::optional<QByteArray> wrong = QByteArray("wrong");
  for (const RemoverKind kind : {RemoverKind::toTrash, RemoverKind::permanently}) {
    for (const bool cancelled : {false, true}) {
      SCOPED_TRACE(std::string(kindName(kind)) + (cancelled ? ", cancelled" : ", three wrong passwords"));
      newLoop(kind);
      if (cancelled)
        loop->promptAnswers = {wrong, std::nullopt};
      else
        loop->promptAnswers = {wrong, wrong, wrong};
      const QByteArray path = nobodysFile("kept");
      auto remover = makeRemover(kind);
      remover->add(itemAt(path));
      ASSERT_TRUE(runToEnd(*remover));

      EXPECT_EQ(listener->events, (std::vector<std::string>{"not allowed", "removed", "finished"}));
      EXPECT_TRUE(listener->removed.empty());
      EXPECT_TRUE(entryExists(path));
      if (kind == RemoverKind::toTrash) {
        EXPECT_EQ(static_cast<FinderRemoverToTrash&>(*remover).removeErrors().size(), 1u);
      } else {
        EXPECT_EQ(static_cast<FinderRemoverPermanent&>(*remover).removeErrors().size(), 1u);
      }
    }
  }
}

// What root's helper says, checked against the file system, decides: an
// item counts removed only when the task said it moved it and the object is
// where it said; an object that merely left its path, or a line that names
// a place it is not at, counts for nothing. An item gone before the start
// is never reported.
TEST_F(FinderRemoverOnDisk, RemovedMeansRootSaidSoAndTheObjectIsWhereItSaid) {
  struct Case {
    const char* name;
    // Run as root with the item's path in "$item" and a spare name in "$spare".
    QByteArray script;
    bool removed;
  };
  const QByteArray saidTrashed = " && printf 'trashed\\t%s\\t%s\\n' \"$item\" \"$spare\"";
  const Case cases[] = {
      {"moved away, said so", "mv -- \"$item\" \"$spare\"" + saidTrashed, true},
      {"moved away, said nothing", "mv -- \"$item\" \"$spare\"", false},
      {"replaced by a new file, said moved", "echo new > \"$spare\" && mv -T -- \"$spare\" \"$item\"" + saidTrashed,
       false},
      {"left in place, said moved", "true" + saidTrashed, false},
      {"moved away, said refused", "mv -- \"$item\" \"$spare\" && printf 'refused\\t%s\\tno\\n' \"$item\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newLoop();
    const QByteArray path = nobodysFile("item");
    const QByteArray spare = loop->file("spare");
    const QByteArray script = "item=" + ShellPathUtil::shelled(path) + "\nspare=" + ShellPathUtil::shelled(spare) +
                              "\n" + c.script + "\n";
    FinderRemoverEnvironment environment = loop->environment();
    environment.makeTrashScript = [script](ChosenItems) -> std::shared_ptr<BashScript> {
      return std::make_shared<CustomBashScript>(script, true);
    };
    const auto item = itemAt(path);
    const auto goneBefore = itemAt(loop->file("never there"));
    auto remover = std::make_shared<FinderRemoverToTrash>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(),
                                                          environment);
    remover->add({item, goneBefore});
    ASSERT_TRUE(runToEnd(*remover));

    EXPECT_EQ(listener->events, (std::vector<std::string>{"removed", "finished"}));
    EXPECT_EQ(listener->removed, c.removed ? std::vector{item} : std::vector<std::shared_ptr<FinderRemoverItem>>{});
    EXPECT_EQ(remover->removeErrors().front(), goneBefore) << "an item not there at the start comes first";
  }
}

// The record's current path follows the object recorded, not the path.
TEST(FinderRemoveDataInfoRecord, TheCurrentPathIsThePathWhileTheRecordedObjectIsThere) {
  TempDir dir;
  const QByteArray path = QByteArray::fromStdString(dir.file("item"));
  const QByteArray spare = QByteArray::fromStdString(dir.file("spare"));
  struct Case {
    const char* name;
    std::function<void()> change;
    bool stillThere;
  };
  const Case cases[] = {
      {"untouched", [] {}, true},
      {"rewritten", [&] { writeFile(path, "other contents"); }, true},
      {"removed", [&] { ::unlink(path.constData()); }, false},
      {"replaced", [&] { writeFile(spare); ::rename(spare.constData(), path.constData()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(path.constData());
    writeFile(path);
    const auto info = FinderRemoveDataInfo::buildUsing(std::make_shared<FinderRemoverItem>(std::optional(path)));
    ASSERT_TRUE(info);
    c.change();
    EXPECT_EQ(info->currentPath(), c.stillThere ? std::optional(path) : std::nullopt);
    EXPECT_EQ(info->path(), path);
  }
  EXPECT_FALSE(FinderRemoveDataInfo::buildUsing(
      std::make_shared<FinderRemoverItem>(std::optional(QByteArray::fromStdString(dir.file("missing"))))));
  EXPECT_FALSE(FinderRemoveDataInfo::buildUsing(std::make_shared<FinderRemoverItem>(std::nullopt)));
}

}  // namespace
