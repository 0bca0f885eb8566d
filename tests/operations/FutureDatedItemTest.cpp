// Items dated after their scan, as sticks and camera cards carry them (a
// device whose clock runs ahead, FAT's local times written in a zone ahead
// of the reader's, a date set by hand): on FAT and exFAT, whose drivers
// give the last write's time for every time, such a date tells nothing,
// and a move off the drive, a copy and the Trash take the item as `mv`,
// `cp` and `trash-put` do, while an item replaced or cut short since its
// scan is still refused. On ext4, whose inodes keep a birth time, an
// object made after the scan at the scanned number is refused as before.
// Whatever is refused, a new scan lets it go: the refusal's message asks
// for one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScan.h"
#include "PerformerFixture.h"
#include "PrivateUserPlaces.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "files/FileIdentity.h"
#include "operations/ChosenItemError.h"
#include "operations/PlatformOperationFileSystem.h"
#include "rootfiles/ChosenEntry.h"

namespace future_dated_item {

namespace fs = std::filesystem;

struct Drive {
  const char* name;
  ScratchMount::Kind kind;
  // Whether its times come from the file system itself, with a birth time
  // of each object (ext4), rather than from a driver's last write.
  bool keepsBirthTimes;
};
const Drive kDrives[] = {{"FAT16", ScratchMount::Kind::fatImage, false},
                         {"exFAT", ScratchMount::Kind::exfatImage, false},
                         {"ext4", ScratchMount::Kind::ext4Image, true}};

enum class Change {
  none,  // left as the scan read it
  remade,  // deleted and made again under its name after the scan
  cut,  // cut short after the scan
};

struct Case {
  const char* name;
  // The item's times, in seconds from now, or, from 1 January 2000 on, the
  // date itself; 0 leaves the times of its making.
  int64_t dated;
  Change change;
  // Whether the action takes it on a drive whose times are a driver's and
  // on one that keeps birth times.
  bool takenOnDriverTimes;
  bool takenOnBirthTimes;
};
constexpr int64_t kYear2000 = 946684800;
constexpr int64_t kYear2020 = 1577836800;
constexpr int64_t kYear2100 = 4102444800;
const Case kCases[] = {
    {"dated 30 s ahead", 30, Change::none, true, true},
    {"dated 3 h ahead", 3 * 3600, Change::none, true, true},
    {"dated 2100", kYear2100, Change::none, true, true},
    {"dated 2020", kYear2020, Change::none, true, true},
    {"made anew after the scan", 0, Change::remade, false, false},
    {"cut short after the scan", 3 * 3600, Change::cut, false, true},
};

// What the item holds when the scan reads it: a photo's worth of bytes
// for the one cut short later.
constexpr size_t kCutSize = 10;
std::string bytesOf(const Case& each) {
  std::string bytes = std::string("the bytes of the item ") + each.name;
  if (each.change == Change::cut) bytes.resize(70000, '.');
  return bytes;
}
// What it holds once changed after its scan.
std::string changedBytesOf(const Case& each) {
  const std::string bytes = bytesOf(each);
  return each.change == Change::cut ? bytes.substr(0, kCutSize) : bytes;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  TrashFixture::writeFile(QByteArray::fromStdString(path), QByteArray::fromStdString(bytes));
}

void dateFile(const std::string& path, int64_t dated) {
  if (dated == 0) return;
  const time_t at = dated >= kYear2000 ? time_t(dated) : ::time(nullptr) + time_t(dated);
  const struct timespec times[2] = {{at, 0}, {at, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// What happens to the item after its scan.
void changeAfterScan(const std::string& path, const Case& each) {
  switch (each.change) {
    case Change::none:
      return;
    case Change::remade:
      ASSERT_EQ(::unlink(path.c_str()), 0);
      writeBytes(path, bytesOf(each));
      return;
    case Change::cut:
      // fusefat opens no file but a new one for writing, nor lets one grow:
      // a program there changes a file in place by cutting it short.
      ASSERT_EQ(::truncate(path.c_str(), off_t(kCutSize)), 0);
      dateFile(path, each.dated);
      return;
  }
}

std::string itemName(size_t index) { return "item-" + std::to_string(index) + ".jpg"; }

// The operation item Review makes of the scanned `node`.
std::shared_ptr<OperationItem> reviewed(FileSystemItem* node) {
  return std::make_shared<OperationItem>(ItemRef(node), std::weak_ptr<CollectionAccessProtocol>());
}

// The items of every case in `folder`, dated, scanned, then changed as
// each case says: the operation items Review makes of them, in case order.
struct ScannedCases {
  HeadlessScan scan;
  std::vector<std::shared_ptr<OperationItem>> items;

  explicit ScannedCases(const std::string& folder) {
    fs::create_directories(folder);
    for (size_t i = 0; i < std::size(kCases); ++i) {
      writeBytes(folder + "/" + itemName(i), bytesOf(kCases[i]));
      dateFile(folder + "/" + itemName(i), kCases[i].dated);
    }
    scan = scanHeadless(QByteArray::fromStdString(folder));
    if (!scan.root) return;
    for (size_t i = 0; i < std::size(kCases); ++i) changeAfterScan(folder + "/" + itemName(i), kCases[i]);
    for (size_t i = 0; i < std::size(kCases); ++i) {
      FileSystemItem* node = TreeFixture::child(scan.root, itemName(i));
      if (!node) return;
      items.push_back(reviewed(node));
    }
  }
};

struct Action {
  const char* name;
  PerformerKind kind;
};
const Action kActions[] = {{"move off", PerformerKind::move},
                           {"copy off", PerformerKind::copy},
                           {"the Trash", PerformerKind::remove}};

// Where the item is once the action took it: beside the drive in `here`,
// or in the drive's Trash.
std::string placeAfter(const Action& action, const std::string& here, const std::string& driveTop, size_t index) {
  if (action.kind == PerformerKind::remove) return driveTop + "/.Trash-" + std::to_string(::getuid()) + "/files/" + itemName(index);
  return here + "/" + itemName(index);
}

bool entryAt(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

std::string textOf(const std::string& path) { return TrashFixture::contentOf(QByteArray::fromStdString(path)).toStdString(); }

TEST(FutureDatedItems, LeaveFatAndExfatWhileAReplacedOrCutItemStaysAndAnotherScanLetsItGo) {
  if (::getuid() != 0) GTEST_SKIP() << "the drives are mounted by root";
  const PrivateUserPlaces places;
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    TempDir driveDir;
    const ScratchMount mount(driveDir.path(), "32M", drive.kind);
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    for (const Action& action : kActions) {
      SCOPED_TRACE(action.name);
      const std::string folder = mount.path() + "/DCIM-" + std::to_string(int(action.kind));
      const std::string here = driveDir.file(std::string("here-") + std::to_string(int(action.kind)));
      fs::create_directories(here);
      ScannedCases scanned(folder);
      ASSERT_EQ(scanned.items.size(), std::size(kCases));
      // The root side's look at each item, for the retry as root, before
      // the action takes it.
      std::vector<int> rootLooks;
      for (const auto& item : scanned.items)
        rootLooks.push_back(ChosenEntry(item->path(), item->systemItem()->scannedIdentity(), std::nullopt, item->scanned()).error());

      auto performer = makePerformer(action.kind, QByteArray::fromStdString(here), quickTimings(),
                                     std::make_shared<PlatformOperationFileSystem>());
      auto listener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*performer, scanned.items, listener));

      std::vector<size_t> refused;
      for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& each = kCases[i];
        SCOPED_TRACE(each.name);
        const std::string source = folder + "/" + itemName(i);
        const bool taken = drive.keepsBirthTimes ? each.takenOnBirthTimes : each.takenOnDriverTimes;
        const OperationResult state = scanned.items[i]->state();
        ASSERT_EQ(state.isSuccess(), taken) << (state.error() ? state.error()->localizedDescription.toStdString() : "");
        if (!taken) {
          refused.push_back(i);
          EXPECT_EQ(state.error()->code, ChosenItemError::kChangedSinceScan);
          EXPECT_TRUE(entryAt(source)) << "left where it was";
          EXPECT_FALSE(entryAt(placeAfter(action, here, mount.path(), i)));
          continue;
        }
        EXPECT_EQ(rootLooks[i], 0) << ChosenEntry::describe(rootLooks[i]).constData();
        EXPECT_EQ(textOf(placeAfter(action, here, mount.path(), i)), changedBytesOf(each));
        EXPECT_EQ(entryAt(source), action.kind == PerformerKind::copy);
      }
      if (drive.keepsBirthTimes) {
        const size_t remade = 4;
        ASSERT_EQ(kCases[remade].change, Change::remade);
        EXPECT_NE(rootLooks[remade], 0) << "root refuses the object made at the scanned number too";
      }

      // Scanned again, what was refused is taken.
      const HeadlessScan again = scanHeadless(QByteArray::fromStdString(folder));
      ASSERT_NE(again.root, nullptr);
      std::vector<std::shared_ptr<OperationItem>> retried;
      for (const size_t i : refused) {
        FileSystemItem* node = TreeFixture::child(again.root, itemName(i));
        ASSERT_NE(node, nullptr);
        retried.push_back(reviewed(node));
      }
      auto second = makePerformer(action.kind, QByteArray::fromStdString(here), quickTimings(),
                                  std::make_shared<PlatformOperationFileSystem>());
      auto secondListener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*second, retried, secondListener));
      for (size_t r = 0; r < retried.size(); ++r) {
        SCOPED_TRACE(kCases[refused[r]].name);
        const OperationResult state = retried[r]->state();
        EXPECT_TRUE(state.isSuccess()) << (state.error() ? state.error()->localizedDescription.toStdString() : "");
      }
    }
  }
}

}  // namespace future_dated_item
