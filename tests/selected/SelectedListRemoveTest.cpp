/*
 * Takes entries out of the Selected list in every way it offers: by item, by position, by path, by
 * enclosing folder, all at once, and when hidden items are turned off. Each test adds some
 * entries, removes some and then checks the remaining order, the cleared marks and who was told.
 * The footer callback, the tree controller and the list proxy keep records through a test, so
 * checks look at the latest record or at the difference from a count taken before.
 */
#include <unistd.h>

#include <QWidget>

#include "SelectedListFixture.h"
#include "lists/AllowRemovingHiddenFilesChanged.h"

namespace {

class SelectedListRemoveTest : public SelectedListFixture {
 protected:
  void SetUp() override {
    for (const char* file :
         {"docs/a.txt", "docs/b.txt", "docs/notes/n.txt", "b/x.txt", ".hidden/h.txt", "docs/.dot.txt", "big.bin"}) {
      dir_.writeFile(file, 8192);
    }
    scan();
    // Each refresh of the footer adds one element to both vectors, so their last elements describe
    // the same moment.
    list_->setSelectionInfoUpdate([this](int64_t size, int64_t count, bool leavesOutUnread) {
      footer_.push_back({size, count});
      leavesOutUnread_.push_back(leavesOutUnread);
    });
  }
  // Looks the names up in the current tree, so each must exist there. A folder and something
  // inside it would be counted twice.
  int64_t sizeOf(const std::vector<std::string>& names) const {
    int64_t total = 0;
    for (const std::string& name : names) total += item(name)->gettotalsize();
    return total;
  }
  std::vector<std::pair<int64_t, int64_t>> footer_;
  std::vector<bool> leavesOutUnread_;
};

// Entries can outlive the tree they came from, so removal first compares objects and otherwise
// falls back to the path.
TEST_F(SelectedListRemoveTest, RemovingMatchesByIdentityElseByPath) {
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt", "b", "big.bin"})));
  FileSystemItem* oldA = item("docs/a.txt");
  FileSystemItem* oldB = item("b");

  // A new scan: the entries keep their old items, the new tree has its own
  // objects at the same paths.
  scan();
  ASSERT_NE(item("b"), oldB);
  const int reloadsBefore = proxy_->contentUpdates;
  // The list still holds the old objects: b is given as the new tree's object and can only match
  // by path, while oldA matches as the object itself.
  list_->removeFromCollectionItems({item("b"), oldA});
  EXPECT_EQ(listed(), std::vector<std::string>{"big.bin"});
  // The marks go from the objects that were listed, even though the new tree no longer contains
  // them.
  EXPECT_FALSE(oldA->isCollected());
  EXPECT_FALSE(oldB->isCollected());
  ASSERT_FALSE(treeController_->removed.empty());
  // Noted in list order, whatever the order asked.
  EXPECT_EQ(treeController_->removed.back(), (QList<QByteArray>{path("docs/a.txt"), path("b")}));
  // Two entries left in one call, yet the lists reload once.
  EXPECT_EQ(proxy_->contentUpdates, reloadsBefore + 1);
  EXPECT_EQ(footer_.back(), std::make_pair(item("big.bin")->gettotalsize(), int64_t{1}));

  // Not listed: nothing leaves, the footer refreshes, the lists do not reload.
  footer_.clear();
  list_->removeFromCollectionItems({item("docs/b.txt"), nullptr});
  // One entry remains, so only position 0 exists and both of these are ignored.
  list_->removeFromCollectionItemAtIndexes({7, 1});
  EXPECT_EQ(listed(), std::vector<std::string>{"big.bin"});
  EXPECT_EQ(footer_.size(), 2u);
  EXPECT_EQ(proxy_->contentUpdates, reloadsBefore + 1);
}

TEST_F(SelectedListRemoveTest, TheFooterHearsWhenTheTotalLeavesOutAFolderTheScanCouldNotRead) {
  FileSystemItem* unread = item("docs/notes");
  unread->setAccessDenied(true);
  // Passes the unread state up to docs, so that listing docs alone can also report an incomplete
  // total.
  unread->markUnreadInAncestors();
  // The steps build on each other: big.bin from the first stays listed to the end, so each later
  // false shows that the notice went away with the unread folder and not with the last entry.
  struct Step {
    const char* what;
    std::vector<std::string> add, remove;
    bool leavesOut;
  };
  const Step steps[] = {
      {"a file", {"big.bin"}, {}, false},
      {"the folder that holds it", {"docs"}, {}, true},
      {"that folder out again", {}, {"docs"}, false},
      {"the unread folder itself", {"docs/notes"}, {}, true},
      {"it out again", {}, {"docs/notes"}, false},
  };
  for (const Step& step : steps) {
    if (!step.add.empty()) {
      ASSERT_TRUE(list_->addItemsToCollection(items(step.add))) << step.what;
    }
    if (!step.remove.empty()) list_->removeFromCollectionItems(items(step.remove));
    ASSERT_FALSE(leavesOutUnread_.empty()) << step.what;
    EXPECT_EQ(leavesOutUnread_.back(), step.leavesOut) << step.what;
  }
}

TEST_F(SelectedListRemoveTest, RemovingByPositionsAndInsideAFolder) {
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt", "docs/notes/n.txt", "b/x.txt", "big.bin"})));
  // Positions refer to the list as it was before the call: 3 is big.bin and 0 is docs/a.txt. The
  // repeated 3 must not take a further entry.
  list_->removeFromCollectionItemAtIndexes({3, 0, 3});
  EXPECT_EQ(listed(), (std::vector<std::string>{"docs/notes/n.txt", "b/x.txt"}));
  // Was at 2 before the first entry left, so positions must be looked up again after a removal.
  EXPECT_EQ(list_->getIndexOfFileInCollection(*item("b/x.txt")), 1);

  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt"})));
  // Reaches every depth: docs/a.txt lies directly in the folder and docs/notes/n.txt one level
  // further down. The cast needs the item to be a folder.
  list_->removeChildrenOfFolderItem(static_cast<FolderSystemItem*>(item("docs")));
  EXPECT_EQ(listed(), std::vector<std::string>{"b/x.txt"});
  EXPECT_FALSE(item("docs/notes/n.txt")->isCollected());
  EXPECT_FALSE(item("docs/a.txt")->isCollected());

  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt", "big.bin"})));
  // A path that is not listed and a repeated one are both passed over without stopping the rest.
  list_->cleanRemovedFilesFromCollection({path("big.bin"), path("nowhere"), path("b/x.txt"), path("big.bin")});
  EXPECT_EQ(listed(), std::vector<std::string>{"docs/a.txt"});
  EXPECT_FALSE(item("big.bin")->isCollected());
}

TEST_F(SelectedListRemoveTest, EmptyingClearsEveryMarkAndTellsEveryone) {
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs", "b/x.txt"})));
  EXPECT_EQ(list_->getTotalSize(), sizeOf({"docs", "b/x.txt"}));
  int modelTold = 0;
  list_->setOperationsModelSelectionChanged([&] { ++modelTold; });
  // The add above may already have been counted, so only the difference is checked.
  const int updates = proxy_->contentUpdates;
  list_->doEraseCollection();
  EXPECT_TRUE(list_->items().empty());
  EXPECT_EQ(footer_.back(), std::make_pair(int64_t{0}, int64_t{0}));
  // The diagram gets the paths of everything that left, in list order, although the list is empty
  // by then.
  EXPECT_EQ(treeController_->removed.back(), (QList<QByteArray>{path("docs"), path("b/x.txt")}));
  EXPECT_FALSE(item("docs")->isCollected());
  EXPECT_FALSE(item("b/x.txt")->isCollected());
  EXPECT_EQ(proxy_->contentUpdates, updates + 1);
  EXPECT_EQ(modelTold, 1);
  QList<QByteArray> paths;
  // An empty list answers false here, so callers can tell there is nothing to act on.
  EXPECT_FALSE(list_->getPathsArray(paths));
}

TEST_F(SelectedListRemoveTest, TurningHiddenItemsOffDropsTheHiddenEntries) {
  RateDialog::setAllowRemovingHiddenFiles(true);
  ASSERT_TRUE(list_->addItemsToCollection(items({".hidden/h.txt", "docs/a.txt", "docs/.dot.txt"})));
  int modelTold = 0;
  list_->setOperationsModelSelectionChanged([&] { ++modelTold; });

  // Still allowed: only the lists reload.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAllowRemovingHiddenFilesChanged));
  EXPECT_EQ(list_->items().size(), 3u);
  EXPECT_EQ(modelTold, 0);

  RateDialog::setAllowRemovingHiddenFiles(false);
  // Changing the setting does not act on the list by itself; the notification does. The model is
  // told once for both entries that leave.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAllowRemovingHiddenFilesChanged));
  // h.txt has no leading dot but goes as well, because the folder holding it is hidden.
  EXPECT_EQ(listed(), std::vector<std::string>{"docs/a.txt"});
  EXPECT_FALSE(item(".hidden/h.txt")->isCollected());
  EXPECT_EQ(modelTold, 1);

  // Nothing hidden left: the lists reload, the model still hears of it.
  const int updates = proxy_->contentUpdates;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAllowRemovingHiddenFilesChanged));
  EXPECT_EQ(listed(), std::vector<std::string>{"docs/a.txt"});
  EXPECT_EQ(proxy_->contentUpdates, updates + 1);
  EXPECT_EQ(modelTold, 2);
}

TEST_F(SelectedListRemoveTest, PanelViewsFollowTheListAndDrags) {
  QWidget container, button, drop;
  // A widget that was never shown already counts as hidden, so without these calls the checks
  // below would pass even if the refresh did nothing.
  container.show();
  drop.show();
  list_->setSelectedInfoContainer(&container);
  list_->setChooseActionTypeBtn(&button);
  list_->setDropView(&drop);
  list_->updatePreviewsInCollection();
  EXPECT_TRUE(container.isHidden());
  EXPECT_FALSE(button.isEnabled());
  EXPECT_TRUE(drop.isHidden());

  ASSERT_TRUE(list_->addItemsToCollection(items({"big.bin"})));
  EXPECT_FALSE(container.isHidden());
  EXPECT_TRUE(button.isEnabled());
  EXPECT_EQ(proxy_->reloads, 1) << "an add reloads both lists keeping their selection";

  list_->setIsDragging(true);
  // The footer gives way during a drag although the list still has an entry.
  EXPECT_TRUE(container.isHidden());
  EXPECT_TRUE(list_->isDragging());
  // A refresh during the drag shows the footer of a non-empty list again.
  list_->updatePreviewsInCollection();
  EXPECT_FALSE(container.isHidden());
  list_->setIsDragging(false);
  list_->removeFromCollectionItem(item("big.bin"));
  EXPECT_TRUE(container.isHidden());
  EXPECT_FALSE(button.isEnabled());
  EXPECT_TRUE(drop.isHidden());
}

TEST_F(SelectedListRemoveTest, AnEntryWhoseFileVanished) {
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt", "b"})));
  // Taken before the file goes, since the next scan leaves no way to look it up.
  FileSystemItem* gone = item("docs/a.txt");
  ASSERT_EQ(::unlink(dir_.file("docs/a.txt").c_str()), 0);
  scan();
  ASSERT_EQ(item("docs/a.txt"), nullptr);

  // The entry stays until told; re-marking the new tree marks what is left.
  QList<QByteArray> paths;
  ASSERT_TRUE(list_->getPathsArray(paths));
  EXPECT_EQ(paths, (QList<QByteArray>{path("docs/a.txt"), path("b")}));
  // Marks belong to items, so the new tree starts without them and they are set again from the
  // listed paths. The vanished path has no item there and is passed over.
  CollectedFlags::updateAddedItemsToCollection(root_, paths);
  EXPECT_TRUE(item("b")->isCollected());
  EXPECT_TRUE(list_->isFilePathInCollection(path("docs/a.txt")));
  // Lookup by path answers with the entry's own old object, not with one from the new tree, and
  // its size still counts in the total.
  EXPECT_EQ(list_->getFileItemByPath(path("docs/a.txt")), gone);
  EXPECT_GT(list_->getTotalSize(), 0);

  // Adding by its path finds no item; the operations model's clean-up takes it out.
  EXPECT_FALSE(list_->addItemsByFilePaths({path("docs/a.txt")}));
  list_->cleanRemovedFilesFromCollection({path("docs/a.txt")});
  EXPECT_EQ(listed(), std::vector<std::string>{"b"});
  EXPECT_FALSE(gone->isCollected());
  // The list still takes new items after the stale entry has been cleared out.
  EXPECT_TRUE(list_->addItemsToCollection(items({"docs/b.txt"})));
}

}  // namespace
