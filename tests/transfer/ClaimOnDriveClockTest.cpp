// The claim a rename makes on its new name on FAT and exFAT, killed after
// its record stood and before the claim got its stamp: the sweep tells the
// claim from a user's empty file under that name by its time alone, which
// such a drive keeps in steps (FAT two seconds, exFAT one), cut down to the
// step. The claim, made right after its record, has the record's step or
// the next; a file the user makes later, in any step after that, is hers
// and stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "transfer/ItemMover.h"
#include "transfer/TransferTemporary.h"

namespace claim_on_drive_clock {

namespace fs = std::filesystem;

struct Drive {
  const char* name;
  ScratchMount::Kind kind;
  int64_t timeStep;  // seconds
};
const Drive kDrives[] = {{"FAT16", ScratchMount::Kind::fatImage, 2}, {"exFAT", ScratchMount::Kind::exfatImage, 1}};

// An empty file under the claimed name, made this many seconds after the
// record, and whether the sweep takes it for the claim.
struct Case {
  const char* name;
  int64_t afterRecord;
  bool isTheClaim;
};

std::vector<Case> casesFor(const Drive& drive) {
  return {{"made with the record", 0, true},
          {"made in the step after the record's", drive.timeStep, true},
          {"made two steps after the record", 2 * drive.timeStep, false},
          {"made by the user 5 s after the kill", 5, false},
          {"made before the record", -drive.timeStep, false}};
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void dateFile(const std::string& path, int64_t seconds) {
  const struct timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(ClaimOnDriveClock, AnEmptyFileUnderAClaimedNameIsTheClaimOnlyWithinOneStepOfItsRecord) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    TempDir dir;
    const ScratchMount mount(dir.path(), "32m", drive.kind);
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    // A time on every drive's step, well before now, so that no step of
    // the test's own falls into it.
    const int64_t recordTime = (::time(nullptr) - 86400) / 2 * 2;
    for (const Case& each : casesFor(drive)) {
      SCOPED_TRACE(each.name);
      const std::string there = mount.path() + "/there", elsewhere = mount.path() + "/elsewhere";
      for (const std::string& folder : {there, elsewhere}) {
        fs::remove_all(folder);
        fs::create_directory(folder);
      }
      SampleItemTree::writeFile(there + "/Item", "item's bytes");
      // Killed once the record of its claim on "elsewhere/Item" stands.
      const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
          [&] {
            return std::to_string(ItemMover::moveItem(QByteArray::fromStdString(there + "/Item"),
                                                      QByteArray::fromStdString(elsewhere + "/Item"))
                                      .errnum);
          },
          [](const SyscallPause::Call& call) {
            return call.number == SYS_openat && (call.arguments[2] & O_CREAT) && call.result >= 0 &&
                   call.text(call.arguments[1]).starts_with(".trevant-claim-");
          });
      if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
      ASSERT_TRUE(killed.paused);
      std::vector<std::string> records = namesIn(elsewhere);
      ASSERT_EQ(records.size(), 1u);
      ASSERT_TRUE(records[0].starts_with(".trevant-claim-"));
      dateFile(elsewhere + "/" + records[0], recordTime);
      SampleItemTree::writeFile(elsewhere + "/Item", "");
      dateFile(elsewhere + "/Item", recordTime + each.afterRecord);

      TransferTemporary::sweep(QByteArray::fromStdString(elsewhere));
      EXPECT_EQ(namesIn(elsewhere), each.isTheClaim ? std::vector<std::string>{} : std::vector<std::string>{"Item"});
      EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"}) << "the item stays where it was";
    }
  }
}

}  // namespace claim_on_drive_clock
