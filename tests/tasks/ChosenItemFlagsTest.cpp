#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StandInRun.h"
#include "SyscallPause.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "UserTrashFixture.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

namespace {

using namespace TrashFixture;

constexpr uid_t kItemOwner = 64984;
constexpr uid_t kNeighbour = 64983;

// Root's two helpers, each acting for the user on an item of hers: whether
// the item may end in the Trash (without its flags) or be gone.
enum class RootHelper {
  trash,
  remove
};

const char* programOf(RootHelper helper) { return helper == RootHelper::trash ? "trevant-trash" : "trevant-remove"; }

// Whether `call` gives an entry new flags (chattr's ioctl).
bool givesFlags(const SyscallPause::Call& call) {
  return call.number == SYS_ioctl && call.arguments[1] == FS_IOC_SETFLAGS && call.result == 0;
}

class ChosenItemFlags : public UserTrashFixture {
 protected:
  void SetUp() override {
    UserTrashFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  }

  // The helper's words for `path`, handed on its standard input.
  std::string input(RootHelper helper, const QByteArray& path) const {
    const QByteArray identity = FileIdentity::of(path).value().text();
    const QList<QByteArray> words =
        helper == RootHelper::trash
            ? QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trash(), "--expect", identity, "--", path}
            : QList<QByteArray>{"--uid", "65534", "--expect", identity, "--", path};
    return helperInput(words).toStdString();
  }
  std::vector<std::string> program(RootHelper helper) const {
    return {std::string(TREVANT_STANDINS_DIR) + '/' + programOf(helper)};
  }
  void emptyTrash() const {
    for (const char* part : {"/files", "/info"}) {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator((trash() + part).toStdString(), error)) {
        FileImmutability::write(QByteArray::fromStdString(entry.path().string()), {});
        std::filesystem::remove_all(entry.path(), error);
      }
    }
  }
  // Where the chosen object is in `folder` now, by any name; empty when
  // it is not there.
  static QByteArray nameOf(const QByteArray& folder, const FileIdentity& chosen) {
    for (const QByteArray& name : namesIn(folder))
      if (FileIdentity::of(folder + '/' + name) == chosen) return name;
    return {};
  }
};

// Root's helper killed right after each system call from the one that
// lifts the chosen item's own flags to its last: once root acts in that
// folder again, the item is back in its folder (under any name) with the
// flags it had, or in the Trash, or gone.
TEST_F(ChosenItemFlags, AHelperKilledOnceTheItemsFlagsAreLiftedLeavesThemToTheNextRun) {
  const FileImmutability::Flags flags{true, true};
  int index = 0;
  for (const RootHelper helper : {RootHelper::trash, RootHelper::remove}) {
    SCOPED_TRACE(programOf(helper));
    const auto plant = [&] {
      const QByteArray folder = at("folder" + QByteArray::number(++index));
      makeFolder(folder);
      writeFile(folder + "/item", "chosen");
      writeFile(folder + "/next", "next");
      chownTree(folder, kItemOwner, kItemOwner);
      EXPECT_EQ(FileImmutability::write(folder + "/item", flags), 0);
      return folder;
    };
    // How many calls a run left alone makes from the lift to the last that
    // changes anything.
    int calls = -1;
    {
      const QByteArray folder = plant();
      int seen = -1;
      const SyscallPause::Outcome whole = SyscallPause::run(
          program(helper),
          [&](const SyscallPause::Call& call) {
            if (seen < 0 && givesFlags(call)) seen = 0;
            if (seen >= 0) ++seen;
            if (seen >= 0 && changesSomething(call)) calls = seen;
            return false;
          },
          [] {}, input(helper, folder + "/item"));
      if (!whole.failure.empty()) GTEST_SKIP() << whole.failure;
      ASSERT_EQ(whole.exitCode, 0) << whole.output;
      ASSERT_GT(calls, 1);
      emptyTrash();
    }
    eachPoint(calls, [&](int kill) {
      SCOPED_TRACE("killed after call " + std::to_string(kill) + " of " + std::to_string(calls));
      const QByteArray folder = plant();
      const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
      int seen = -1;
      const SyscallPause::Outcome killed = SyscallPause::runAndKill(
          program(helper),
          [&](const SyscallPause::Call& call) {
            if (seen < 0 && givesFlags(call)) seen = 0;
            return seen >= 0 && ++seen == kill;
          },
          input(helper, folder + "/item"));
      ASSERT_TRUE(killed.paused);

      const SyscallPause::Outcome again = SyscallPause::runUntraced(program(helper), input(helper, folder + "/next"));
      EXPECT_EQ(again.exitCode, 0) << again.output;
      const QByteArray name = nameOf(folder, chosen);
      if (!name.isEmpty()) {
        EXPECT_EQ(FileImmutability::of(folder + '/' + name), flags) << name.constData();
        EXPECT_EQ(contentOf(folder + '/' + name), "chosen");
      } else if (helper == RootHelper::trash) {
        EXPECT_EQ(FileIdentity::of(trash() + "/files/item"), chosen) << "in the Trash, if not in its folder";
      }
      EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
      clearFlagsBelow(folder);
      emptyTrash();
    });
  }
}

// Root cannot finish with the chosen item (the Trash's files/ is locked; a
// file inside the folder to remove is), so the item it took aside goes
// back; meanwhile another user took its name in the folder they share. It
// goes back beside it, under a free name, with the flags it had.
TEST_F(ChosenItemFlags, AnItemPutBackUnderAnotherNameGetsItsFlagsBack) {
  struct Case {
    RootHelper helper;
    const char* name;
    const char* putBackAs;
    std::function<void(const QByteArray& item)> plant;
    FileImmutability::Flags flags;
  };
  const Case cases[] = {
      {RootHelper::trash, "item.txt", "item 1.txt", [](const QByteArray& item) { writeFile(item, "chosen"); }, {true, false}},
      {RootHelper::remove, "tree", "tree 1", [](const QByteArray& item) {
         makeFolder(item);
         writeFile(item + "/locked", "stays");
         chownTree(item, kItemOwner, kItemOwner);
         EXPECT_EQ(FileImmutability::write(item + "/locked", {true, false}), 0);
       },
       {false, true}},
  };
  makeFolder(trash());
  makeFolder(trash() + "/files");
  makeFolder(trash() + "/info");
  chownTree(trash(), kNobody, kNogroup);
  ASSERT_EQ(FileImmutability::write(trash() + "/files", {true, false}), 0);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(programOf(c.helper));
    const QByteArray folder = at("drop" + QByteArray::number(++index));
    makeFolder(folder);
    ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
    const QByteArray item = folder + '/' + c.name;
    c.plant(item);
    ASSERT_EQ(::chown(item.constData(), kItemOwner, kItemOwner), 0);
    ASSERT_EQ(FileImmutability::write(item, c.flags), 0);
    const FileIdentity chosen = FileIdentity::of(item).value();

    const SyscallPause::Outcome run = SyscallPause::run(
        program(c.helper),
        [](const SyscallPause::Call& call) {
          return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "entry";
        },
        [&] {
          EXPECT_EQ(runAsUser(kNeighbour, kNeighbour, [&] {
                      return std::string(::mkdir(item.constData(), 0755) == 0 ? "made" : std::strerror(errno));
                    }),
                    "made");
        },
        input(c.helper, item));
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;

    ASSERT_TRUE(run.paused);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(FileIdentity::of(folder + '/' + c.putBackAs), chosen) << run.output;
    EXPECT_EQ(FileImmutability::of(folder + '/' + c.putBackAs), c.flags);
    EXPECT_EQ(FileImmutability::of(item), FileImmutability::Flags{}) << "the other user's folder is left alone";
    EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
  }
  ASSERT_EQ(FileImmutability::write(trash() + "/files", {}), 0);
}

}  // namespace
