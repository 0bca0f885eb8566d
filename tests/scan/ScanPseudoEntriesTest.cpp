/*
 * Checks the entries a volume scan adds for space that no file accounts for. The model is given a
 * made-up volume record and a fixed purgeable amount, so a small real folder can stand for a
 * volume with gigabytes in use. A finished walk fills the gap between occupied and scanned bytes
 * with purgeable and inaccessible entries; a stopped walk uses an unscanned entry instead of the
 * inaccessible one. The expected sizes follow from the record, and the root's total must include
 * the entries.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ByteUnits.h"
#include "EventLoop.h"
#include "ScanHarness.h"
#include "TempDir.h"
#include "mounts/PurgeableSpaceProvider.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

namespace {

// Reports a fixed amount of purgeable space.
class FixedPurgeableSpace : public PurgeableSpaceProvider {
 public:
  explicit FixedPurgeableSpace(uint64_t bytes) : bytes_(bytes) {}
  uint64_t purgeableBytes(const std::string&) override { return bytes_; }
  // Reports success within the call itself, if there is anyone to report to.
  void startRecovery(const std::string&, uint64_t, RecoveryCompletion completion) override {
    if (completion) completion(true, 0, std::nullopt);
  }

 private:
  uint64_t bytes_;
};

struct Entries {
  int64_t purgeable = -1;  // -1: no such entry
  int64_t inaccessible = -1;
  int64_t unscanned = -1;
};

// Looks at the root's direct children only. An entry of size 0 would show as 0 and so differ from
// a missing one.
Entries entriesOf(const FolderSystemItem* root) {
  Entries entries;
  for (const FileSystemItem* child : root->childrenArray()) {
    if (child->isPurgeable()) entries.purgeable = child->gettotalsize();
    if (child->isInaccessible()) entries.inaccessible = child->gettotalsize();
    if (child->isUnscanned()) entries.unscanned = child->gettotalsize();
  }
  return entries;
}

// Ten files in each of three folders: index 7 becomes d1/f7.
void buildSmallTree(const TempDir& dir) {
  for (int index = 0; index < 30; ++index) dir.writeFile("d" + std::to_string(index % 3) + "/f" + std::to_string(index), 10000);
}

}  // namespace

TEST(ScanPseudoEntries, FinishedVolumeWalkFillsTheGap) {
  TempDir dir;
  buildSmallTree(dir);
  // Measured before the table is built, because free space and expected totals are worked out from
  // it.
  const int64_t scanned = findOracle(dir.path());
  struct Case {
    const char* what;
    int64_t occupiedOverScanned;  // capacity − free − scanned
    int64_t purgeable;
    Entries expected;
    int64_t total;
  } cases[] = {
      {"purgeable part of the gap", 10 * GB, 4 * GB, {4 * GB, 6 * GB, -1}, scanned + 10 * GB},
      {"purgeable larger than the gap", 10 * GB, 12 * GB, {12 * GB, -1, -1}, scanned + 12 * GB},
      {"nothing purgeable", 10 * GB, 0, {-1, 10 * GB, -1}, scanned + 10 * GB},
      {"scanned more than occupied", -scanned / 2, 4 * GB, {-1, -1, -1}, scanned},
  };
  for (const Case& c : cases) {
    // Free space is set so that occupied minus scanned equals occupiedOverScanned. With a gap of
    // 10 GB and 4 GB purgeable, 6 GB are left as inaccessible. With 12 GB purgeable nothing is
    // left, and the total passes the occupied size by 2 GB. With a negative gap there are no
    // entries, not even the purgeable one.
    MountedVolumeRecord volume{100 * GB, 100 * GB - scanned - c.occupiedOverScanned, std::nullopt};
    auto model = makeModel(volume);
    model->setPurgeableProvider(std::make_shared<FixedPurgeableSpace>(c.purgeable));
    ScanRecorder recorder;
    FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
    ASSERT_TRUE(root->isVol()) << c.what;
    EXPECT_EQ(recorder.finished, 1) << c.what;
    Entries entries = entriesOf(root);
    EXPECT_EQ(entries.purgeable, c.expected.purgeable) << c.what;
    EXPECT_EQ(entries.inaccessible, c.expected.inaccessible) << c.what;
    EXPECT_EQ(entries.unscanned, c.expected.unscanned) << c.what;
    EXPECT_EQ(root->gettotalsize(), c.total) << c.what;
    // The last progress post must already include the added entries, not just the files.
    EXPECT_EQ(recorder.progress.back(), c.total) << c.what;
    // The item is looked up only where an entry is expected, so a missing one is never
    // dereferenced.
    if (c.expected.purgeable > 0) {
      EXPECT_EQ(static_cast<VolumeSystemItem*>(root)->purgeableSpaceItem()->gettotalsize(), c.purgeable);
    }
  }
}

TEST(ScanPseudoEntries, StoppedVolumeWalkNeverExceedsTheOccupiedSize) {
  TempDir dir;
  buildSmallTree(dir);
  struct Case {
    const char* what;
    int64_t occupied;
    int64_t purgeable;
    bool unscannedEntry;
  } cases[] = {
      {"purgeable and unscanned share the gap", 100 * GB, 4 * GB, true},
      {"nothing purgeable", 100 * GB, 0, true},
      {"purgeable covers the gap", 1 * GB, 3 * GB, false},
  };
  for (const Case& c : cases) {
    MountedVolumeRecord volume{200 * GB, 200 * GB - c.occupied, std::nullopt};
    auto model = makeModel(volume);
    model->setPurgeableProvider(std::make_shared<FixedPurgeableSpace>(c.purgeable));
    ScanRecorder recorder;
    FolderSystemItem* root = model->StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, nullptr);
    // Stopped before the event loop has run, so how much was read varies from run to run. The
    // checks below therefore work from what was counted, not from a fixed size.
    model->StopWalking();
    ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() > 0; })) << c.what;
    EXPECT_EQ(recorder.cancelled, 1) << c.what;
    Entries entries = entriesOf(root);
    EXPECT_EQ(entries.purgeable, c.purgeable > 0 ? c.purgeable : -1) << c.what;
    EXPECT_EQ(entries.unscanned > 0, c.unscannedEntry) << c.what;
    EXPECT_EQ(entries.inaccessible, -1) << c.what;
    // A missing entry is -1 and must take nothing off, hence the max with 0.
    const int64_t counted = root->gettotalsize() - std::max<int64_t>(entries.purgeable, 0) -
                            std::max<int64_t>(entries.unscanned, 0);
    EXPECT_EQ(counted, root->calctotalsize() - std::max<int64_t>(entries.purgeable, 0) -
                           std::max<int64_t>(entries.unscanned, 0));
    // With 100 GB occupied and 4 GB purgeable, the unscanned entry takes what is left and the
    // total is 100 GB. With 1 GB occupied and 3 GB purgeable, the total is the counted bytes plus
    // 3 GB, and there is no unscanned entry.
    EXPECT_EQ(root->gettotalsize(), std::max(c.occupied, counted + c.purgeable)) << c.what;
  }
}
