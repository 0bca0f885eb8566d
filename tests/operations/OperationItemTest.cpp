/*
 * Checks what an operation item remembers and what it looks up anew. Each result written with
 * setResult replaces the state and may set the place the item went to, from which the destination
 * folder, the copy and the current URL are read back. Name, path, size and identity on disk are
 * fixed when the item is made, while selection follows the scanned node and the Selected list. The
 * fixture supplies a small scan tree and a recording list; the identity test works on real files
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "OperationsModelDoubles.h"
#include "PerformerFixture.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "operations/OperationItem.h"

namespace {

class OperationItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.root("/scan");
    docs_ = tree_.folder(root_, "docs");
    file_ = tree_.file(docs_, "a.txt", 10);
    other_ = tree_.folder(root_, "other");
    TreeFixture::finish(root_);
    file_->setCollected(true);
    collection_ = std::make_shared<RecordingCollection>(log_);
  }

  std::shared_ptr<OperationItem> makeItem(FileSystemItem* item) {
    return std::make_shared<OperationItem>(ItemRef(tree_.tree, item), collection_);
  }

  TreeFixture tree_;
  FolderSystemItem* root_ = nullptr;
  FolderSystemItem* docs_ = nullptr;
  FileSystemItem* file_ = nullptr;
  FolderSystemItem* other_ = nullptr;
  // Declared before collection_, which writes into it, so the log is destroyed after the fixture's
  // hold on the list.
  OperationsCallLog log_;
  std::shared_ptr<RecordingCollection> collection_;
};

TEST_F(OperationItemTest, AFreshItemWaitsForReviewAndIsWhereItsPathSays) {
  const auto item = makeItem(file_);
  EXPECT_TRUE(item->state().isReview());
  EXPECT_FALSE(item->destFolderUrl());
  EXPECT_FALSE(item->copyItem());
  EXPECT_EQ(item->currentURL(), QByteArray("/scan/docs/a.txt"));
  EXPECT_EQ(item->path(), QByteArray("/scan/docs/a.txt"));
  EXPECT_EQ(item->size(), 10u);
}

// Results written one after another, and where the item is after the last.
TEST_F(OperationItemTest, ResultsDecideWhereTheItemIsNow) {
  const OperationResult warned = OperationResult::success(WarningMessage{"Renamed", "a.txt became a 2.txt"});
  // newPath is what the performer hands over with the result: the full path the item now has, or
  // nullopt when it names no place.
  struct Step {
    OperationResult result;
    std::optional<QByteArray> newPath;
  };
  // Expected values hold after the last step. A currentURL of nullopt means a success that named
  // no place, so the item's whereabouts are unknown.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::optional<QByteArray> destination;
    std::optional<QByteArray> copyName;
    std::optional<QByteArray> currentURL;
  };
  // A place is split at its last slash: "/dest/a 2.txt" gives the folder "/dest" and the copy name
  // "a 2.txt", while "/a.txt" must give "/" and not an empty folder. In the two-step case the
  // failure leaves "/dest" and the copy from the first step, yet the current URL returns to the
  // scanned path because the latest state is a failure.
  const std::vector<Case> cases = {
      {"success without a place", {{OperationResult::success(), std::nullopt}}, std::nullopt, std::nullopt, std::nullopt},
      {"success with a place", {{OperationResult::success(), QByteArray("/dest/a 2.txt")}}, QByteArray("/dest"), QByteArray("a 2.txt"), QByteArray("/dest/a 2.txt")},
      {"success with a warning and a place", {{warned, QByteArray("/dest/a 2.txt")}}, QByteArray("/dest"), QByteArray("a 2.txt"), QByteArray("/dest/a 2.txt")},
      {"a failure ignores the place", {{OperationResult::failed(refusedOperationError()), QByteArray("/dest/a.txt")}}, std::nullopt, std::nullopt, QByteArray("/scan/docs/a.txt")},
      {"a failure after a success keeps the old place but points at the path",
       {{OperationResult::success(), QByteArray("/dest/a.txt")},
        {OperationResult::failed(refusedOperationError()), std::nullopt}},
       QByteArray("/dest"),
       QByteArray("a.txt"),
       QByteArray("/scan/docs/a.txt")},
      {"into the root folder", {{OperationResult::success(), QByteArray("/a.txt")}}, QByteArray("/"), QByteArray("a.txt"), QByteArray("/a.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new item for every case, since an earlier place outlives a later failure: reusing one
    // would carry "/dest" into the case that expects none.
    const auto item = makeItem(file_);
    for (const Step& step : c.steps) item->setResult(step.result, step.newPath);
    EXPECT_EQ(item->state(), c.steps.back().result);
    EXPECT_EQ(item->destFolderUrl(), c.destination);
    const auto copy = item->copyItem();
    EXPECT_EQ(copy ? std::optional(copy->getName()) : std::nullopt, c.copyName);
    if (copy) {
      EXPECT_EQ(copy->getSrcItem().get(), file_);
    }
    EXPECT_EQ(item->currentURL(), c.currentURL);
  }
}

TEST_F(OperationItemTest, AWarningIsStillASuccess) {
  const auto item = makeItem(file_);
  item->setResult(OperationResult::success(WarningMessage{"Renamed", "why"}), std::nullopt);
  EXPECT_TRUE(item->state().isSuccess());
  ASSERT_NE(item->state().warning(), nullptr);
  EXPECT_EQ(item->state().warning()->title, "Renamed");
}

// The item stores no flag of its own: clearing the node's collected mark behind its back is enough
// to deselect it, whereas setSelected goes through the list, which logs the call.
TEST_F(OperationItemTest, SelectionIsTheSelectedListsMembership) {
  const auto item = makeItem(file_);
  EXPECT_TRUE(item->isSelected());
  file_->setCollected(false);  // left the list elsewhere
  EXPECT_FALSE(item->isSelected());

  item->setSelected(true);
  EXPECT_EQ(log_, OperationsCallLog{"setSelected 1 a.txt"});
  EXPECT_TRUE(item->isSelected());

  // The item holds the list only weakly, so dropping the fixture's pointer ends it. The
  // setSelected that follows then changes nothing and logs nothing: the log stays at one entry.
  collection_.reset();  // the Selected list is gone
  item->setSelected(false);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(log_.size(), 1u);
}

// Adding 5 bytes to the 10 in docs and moving the node under other changes the node's own answers
// to 15 and "/scan/other/docs". These are asserted first, so that the item's unchanged 10 and
// "/scan/docs" prove a record and not a node that stood still.
TEST_F(OperationItemTest, NamePathAndSizeAreTakenOnceAtCreation) {
  const auto item = makeItem(docs_);
  ASSERT_EQ(item->size(), 10u);
  tree_.file(docs_, "b.txt", 5);
  TreeFixture::finish(root_);
  docs_->setParent(other_);  // the node now stands elsewhere in the tree
  ASSERT_EQ(docs_->getFullPath(), QByteArray("/scan/other/docs"));
  ASSERT_EQ(docs_->gettotalsize(), 15);
  EXPECT_EQ(item->path(), QByteArray("/scan/docs"));
  EXPECT_EQ(item->name(), QString("docs"));
  EXPECT_EQ(item->size(), 10u);
}

// The item records which object its path held when it was made, which is
// when the user chose it: the entry itself (a link, not what it leads to),
// none where nothing is, and the record stays whatever the path holds later.
TEST(OperationItemChosenIdentity, IsTheObjectAtThePathWhenTheItemWasMade) {
  TempDir dir;
  const auto at = [&dir](const char* name) { return QByteArray::fromStdString(dir.file(name)); };
  TrashFixture::writeFile(at("target"));
  // The case name is also the file name under the temporary folder, so names must differ from one
  // another and from "target".
  struct Case {
    const char* name;
    std::function<void(const QByteArray& path)> make;
  };
  const Case cases[] = {
      {"a file", [](const QByteArray& path) { TrashFixture::writeFile(path); }},
      {"a folder", [](const QByteArray& path) { TrashFixture::makeFolder(path); }},
      {"a link", [&](const QByteArray& path) { TrashFixture::makeLink(at("target"), path); }},
      {"nothing", [](const QByteArray&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray path = at(c.name);
    c.make(path);
    // Read before the item is made, to compare with what the item records; where nothing exists
    // both are nullopt.
    const std::optional<FileIdentity> before = FileIdentity::of(path);
    const auto item = operationItem(path);
    EXPECT_EQ(item->chosenIdentity(), before);
    if (before) {
      // Matters for the link: had the item followed it, the identity would be the target's.
      EXPECT_NE(before, FileIdentity::of(at("target")));
    }

    // Something else takes the path's place after the choice (made while
    // the first still exists, so that it cannot reuse its inode).
    const QByteArray spare = path + ".spare";
    TrashFixture::writeFile(spare);
    // Rename cannot put a file over a folder, so the old object goes first. This call removes a
    // link without touching its target and accepts a path where nothing exists.
    std::filesystem::remove_all(path.toStdString());
    ASSERT_EQ(std::rename(spare.constData(), path.constData()), 0);
    EXPECT_EQ(item->chosenIdentity(), before);
    if (before) {
      EXPECT_NE(item->chosenIdentity(), FileIdentity::of(path));
    }
  }
}

}  // namespace
