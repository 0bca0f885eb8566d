/*
 * Tests pieces of the scan on their own, without walking a folder. The purgeable space operation
 * is run against a provider whose answers reveal how many measurements came before, which shows
 * whether a read waited and in what order results arrived. The skip list and the home trash check
 * are given tables of folder and name pairs, where near misses matter as much as matches.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "mounts/PurgeableSpaceProvider.h"
#include "scan/CSWalkOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/PurgeableSpaceGetOperation.h"
#include "scan/TWalkerSkipList.h"

namespace {

// Answers 100, 200, … on successive measurements, slowly.
class CountingPurgeableSpace : public PurgeableSpaceProvider {
 public:
  // The atomic increment gives each call its own number, even if measurements run on different
  // threads. The yield gives a read that doesn't wait a chance to overtake the measurement.
  uint64_t purgeableBytes(const std::string&) override {
    std::this_thread::yield();
    return 100 * ++calls;
  }
  void startRecovery(const std::string&, uint64_t, RecoveryCompletion) override {}
  std::atomic<uint64_t> calls{0};
};

}  // namespace

// A read returns the latest result once the measurements started before it are done: 0 with none
// started, 100 after the first, 300 after two more. Both callbacks must have run by then, in the
// order of their measurements.
TEST(PurgeableSpaceGetOperation, ReadsWaitForTheMeasurementsStartedBefore) {
  auto provider = std::make_shared<CountingPurgeableSpace>();
  PurgeableSpaceGetOperation operation("/", provider);
  EXPECT_EQ(operation.purgeableSpaceValue(), 0u) << "nothing measured yet";
  operation.performWithCompletion();
  EXPECT_EQ(operation.purgeableSpaceValue(), 100u);

  std::mutex mutex;
  std::vector<uint64_t> seen;
  operation.performWithCompletion([&](uint64_t bytes) {
    std::lock_guard lock(mutex);
    seen.push_back(bytes);
  });
  operation.performWithCompletion([&](uint64_t bytes) {
    std::lock_guard lock(mutex);
    seen.push_back(bytes);
  });
  EXPECT_EQ(operation.purgeableSpaceValue(), 300u);
  // The callbacks lock the same mutex, since they may run on another thread than this one.
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen, (std::vector<uint64_t>{200, 300}));
}

TEST(PurgeableSpaceGetOperation, LinuxProviderReportsNone) {
  PurgeableSpaceGetOperation operation("/");
  operation.performWithCompletion();
  EXPECT_EQ(operation.purgeableSpaceValue(), 0u);
}

// Name and folder must match as a pair: AddressBook is skipped in Application Support but not in
// Library itself. The folder is compared as exact text, so a trailing slash is enough to miss.
TEST(TWalkerSkipList, SkipsOnlyTheGuardedItemsOfTheUsersLibrary) {
  TWalkerSkipList list("/home/u");
  struct Case {
    const char* name;
    const char* folder;
    bool skipped;
  } cases[] = {
      {"Calendars", "/home/u/Library", true},
      {"Calendars", "/home/u/Documents", false},
      {"Calendars", "/home/u/Library/", false},
      {"AddressBook", "/home/u/Library/Application Support", true},
      {"AddressBook", "/home/u/Library", false},
      {"com.apple.AddressBook.plist", "/home/u/Library/Preferences", true},
      {"Other", "/home/u/Library", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.isInExcludeListName(c.name, c.folder), c.skipped) << c.name << " in " << c.folder;
  }
}

// The walk is never started; only its path check is called. A folder elsewhere holding a Trash, a
// longer name with the same beginning, and a trailing slash on the folder must each fail to match.
TEST(CSWalkOperation, RecognisesTheHomeTrashByItsWholePath) {
  auto tree = ItemTree::create();
  auto* root = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/home/u", nullptr, 0, 0, false, false);
  CSWalkOperation walk(tree, root, nullptr);
  walk.setHomeTrashPath("/home/u/.local/share/Trash");
  struct Case {
    const char* folder;
    const char* name;
    bool trash;
  } cases[] = {
      {"/home/u/.local/share", "Trash", true},
      {"/home/u/.local/share/", "Trash", false},
      {"/home/u/Documents", "Trash", false},
      {"/home/u/.local/share", "Trashes", false},
  };
  for (const Case& c : cases) EXPECT_EQ(walk.isHomeTrash(c.folder, c.name), c.trash) << c.folder << " " << c.name;
}
