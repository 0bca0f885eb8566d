/*
 * Builds one small scanned tree in memory and checks which verdict the selection rules give for
 * its items and whether remove, move and copy are then allowed. The tree is made afresh for each
 * fixture test, but the setting that allows removing hidden files lives in RateDialog, outside the
 * fixture, so a test sets it before it asks. A table covers the items one by one; the later tests
 * cover which reason wins, when the setting is read and how verdicts compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScanTreeFixture.h"
#include "foundation/RateDialog.h"
#include "operations/FileSystemItemSelection.h"

namespace {

using LockReason = SelectionLockReason;
using Verdict = SelectionAvailabilityType;

// Text for failure messages. The reason's kind is printed as its enumerator's number, so a message
// has to be read against the order of that enum.
std::string describe(const Verdict& verdict) {
  if (verdict.kind == Verdict::Kind::available) return "available";
  if (verdict.kind == Verdict::Kind::notAvailable) return "notAvailable";
  return "locked " + std::to_string(static_cast<int>(verdict.reason.kind)) +
         (verdict.reason.isDirectory ? " folder" : " file");
}

// A tree under "/" with one item for every reason, scanned into memory.
class SelectionRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.root("/");
    usr_ = tree_.folder(root_, "usr");
    // Both hidden and a system folder: its row allows hidden items and still expects the system
    // lock, so the setting must not lift that one.
    srv_ = tree_.folder(root_, "srv", true);
    FolderSystemItem* work = tree_.folder(root_, "work");
    plain_ = tree_.file(work, "a.txt", 10);
    cache_ = tree_.folder(work, ".cache", true);
    cached_ = tree_.file(cache_, "blob", 10);
    cachedFolder_ = tree_.folder(cache_, "sub");
    // Has two possible reasons, its hidden parent and the cloud. Its row allows hidden items,
    // which leaves the cloud reason.
    cloudInHidden_ = tree_.file(cache_, "far", 10);
    cloudInHidden_->setIsCloudStored(true);
    // Held as a folder, yet its lock is expected with the file wording, isHidden(false).
    hiddenPackage_ = tree_.package(work, ".bundle.app");
    hiddenPackage_->setHiddenFlag(true);
    picked_ = tree_.folder(work, "picked");
    // Only the folder is marked. It stays available itself, while the file inside is locked
    // through it.
    picked_->setCollected(true);
    inPicked_ = tree_.file(picked_, "inner", 10);
    cloud_ = tree_.file(work, "cloud.bin", 10);
    cloud_->setIsCloudStored(true);
    special_ = tree_.special(work, SpecialSystemItemType::purgeable, 100);
    unread_ = tree_.folder(work, "locked");
    unread_->setAccessDenied(true);
    unreadHidden_ = tree_.folder(cache_, "private");
    unreadHidden_->setAccessDenied(true);
    TreeFixture::finish(root_);
  }
  // The setting outlives the fixture: left on, it would make .cache selectable in a later test
  // that expects the lock without setting anything first.
  void TearDown() override { RateDialog::setAllowRemovingHiddenFiles(false); }

  TreeFixture tree_;
  FolderSystemItem* root_ = nullptr;
  FolderSystemItem* usr_ = nullptr;
  FolderSystemItem* srv_ = nullptr;
  FileSystemItem* plain_ = nullptr;
  FolderSystemItem* cache_ = nullptr;
  FileSystemItem* cached_ = nullptr;
  FolderSystemItem* cachedFolder_ = nullptr;
  FileSystemItem* cloudInHidden_ = nullptr;
  FolderSystemItem* hiddenPackage_ = nullptr;
  FolderSystemItem* picked_ = nullptr;
  FileSystemItem* inPicked_ = nullptr;
  FileSystemItem* cloud_ = nullptr;
  FileSystemItem* special_ = nullptr;
  FolderSystemItem* unread_ = nullptr;
  FolderSystemItem* unreadHidden_ = nullptr;
};

TEST_F(SelectionRulesTest, VerdictsAndActionsFollowTheFirstRuleThatHolds) {
  struct Case {
    const char* name;
    FileSystemItem* item;
    bool allowHidden;
    Verdict verdict;
    // Remove and move match the verdict in every row; copy does not. System and hidden items are
    // locked but may be copied, and cloud.bin may not, while the cloud file below .cache may,
    // under the same verdict.
    bool remove, move, copy;
  };
  const Case cases[] = {
      {"plain file", plain_, false, Verdict::available(), true, true, true},
      {"collected itself", picked_, false, Verdict::available(), true, true, true},
      {"inside a collected folder", inPicked_, false, Verdict::locked(LockReason::topSelected()), false, false, false},
      {"system folder", usr_, false, Verdict::locked(LockReason::isSystem(true)), false, false, true},
      {"hidden system folder", srv_, true, Verdict::locked(LockReason::isSystem(true)), false, false, true},
      {"pseudo entry", special_, false, Verdict::locked(LockReason::specialSystemItem()), false, false, false},
      {"cloud file", cloud_, false, Verdict::locked(LockReason::isCloudStored()), false, false, false},
      {"cloud file in a hidden folder", cloudInHidden_, true, Verdict::locked(LockReason::isCloudStored()), false, false,
       true},
      {"hidden folder", cache_, false, Verdict::locked(LockReason::isHidden(true)), false, false, true},
      {"hidden folder, allowed", cache_, true, Verdict::available(), true, true, true},
      {"hidden package", hiddenPackage_, false, Verdict::locked(LockReason::isHidden(false)), false, false, true},
      {"hidden package, allowed", hiddenPackage_, true, Verdict::available(), true, true, true},
      {"file in a hidden folder", cached_, false, Verdict::locked(LockReason::isTopHidden(false)), false, false, true},
      {"folder in a hidden folder", cachedFolder_, false, Verdict::locked(LockReason::isTopHidden(true)), false, false,
       true},
      {"file in a hidden folder, allowed", cached_, true, Verdict::available(), true, true, true},
      // What the scan could not open is chosen as any folder is: the retry as
      // root exists for such folders.
      {"folder the scan could not read", unread_, false, Verdict::available(), true, true, true},
      {"unread folder in a hidden folder", unreadHidden_, false, Verdict::locked(LockReason::isTopHidden(true)), false,
       false, true},
      {"unread folder in a hidden folder, allowed", unreadHidden_, true, Verdict::available(), true, true, true},
  };
  for (const Case& c : cases) {
    // Set for every row, since the value of the row before would otherwise still hold.
    RateDialog::setAllowRemovingHiddenFiles(c.allowHidden);
    const Verdict verdict = FileSystemItemSelection::selectionAvailability(*c.item);
    EXPECT_EQ(verdict, c.verdict) << c.name << ": " << describe(verdict);
    EXPECT_EQ(FileSystemItemSelection::isItemSelectable(*c.item), c.verdict.isAvailable()) << c.name;
    EXPECT_EQ(FileSystemItemSelection::canPerformWithAction(*c.item, CollectionAction::remove), c.remove) << c.name;
    EXPECT_EQ(FileSystemItemSelection::canPerformWithAction(*c.item, CollectionAction::move), c.move) << c.name;
    EXPECT_EQ(FileSystemItemSelection::canPerformWithAction(*c.item, CollectionAction::copy), c.copy) << c.name;
  }
}

TEST_F(SelectionRulesTest, ACollectedAncestorComesBeforeEveryOtherReason) {
  // The items below each have a reason of their own, so topSelected shows that the ancestor is
  // asked about first.
  root_->setCollected(true);
  for (FileSystemItem* item :
       {static_cast<FileSystemItem*>(srv_), static_cast<FileSystemItem*>(usr_), special_, cloudInHidden_, cached_}) {
    EXPECT_EQ(FileSystemItemSelection::selectionAvailability(*item), Verdict::locked(LockReason::topSelected()))
        << item->fullPath().toStdString();
    // Copy is refused too, even for usr and srv, which the table lets be copied while no ancestor
    // is collected.
    EXPECT_FALSE(FileSystemItemSelection::canPerformWithAction(*item, CollectionAction::copy));
  }
  // The mark locks what lies below the item, not the item itself.
  EXPECT_TRUE(FileSystemItemSelection::isItemSelectable(*root_));
}

// The same item is asked three times with no rescan between, so a verdict kept from an earlier
// call would fail here.
TEST_F(SelectionRulesTest, TheSettingIsReadAtEveryEvaluation) {
  EXPECT_FALSE(FileSystemItemSelection::isItemSelectable(*cached_));
  RateDialog::setAllowRemovingHiddenFiles(true);
  EXPECT_TRUE(FileSystemItemSelection::isItemSelectable(*cached_));
  RateDialog::setAllowRemovingHiddenFiles(false);
  EXPECT_FALSE(FileSystemItemSelection::isItemSelectable(*cached_));
}

TEST(SelectionVerdicts, LockedVerdictsCompareByReasonAndWordingOnly) {
  // Same reason, different wording: the folder flag alone makes two verdicts unequal.
  EXPECT_NE(Verdict::locked(LockReason::isHidden(true)), Verdict::locked(LockReason::isHidden(false)));
  EXPECT_NE(Verdict::locked(LockReason::isHidden(true)), Verdict::locked(LockReason::isTopHidden(true)));
  EXPECT_EQ(Verdict::locked(LockReason::topSelected()), Verdict::locked(LockReason::topSelected()));
  EXPECT_NE(Verdict::available(), Verdict::notAvailable());
  EXPECT_FALSE(Verdict::notAvailable().isAvailable());
}

}  // namespace
