#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "ScanTreeFixture.h"
#include "operations/CollectionAccessProtocol.h"
#include "operations/OperationItem.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListViewController.h"
#include "selected/RemoveListViewControllerDelegate.h"

// The Selected list as a run's items see it: it keeps the membership calls
// and changes the items' flag as the real list does.
struct ReviewListCollection : CollectionAccessProtocol {
  std::vector<std::string> selectionCalls;
  void operationModelShowUI(OperationsManager&) override {}
  void operationModelDidStartAction(CollectionAction) override {}
  std::optional<QByteArray> askDestinationFolderForAction(CollectionAction) override { return std::nullopt; }
  void updateOnOperationComplete(const CreatedItemsMap&, const QList<QByteArray>&, const QList<QByteArray>&) override {}
  void setSelected(bool selected, FileSystemItem& item) override {
    selectionCalls.push_back((selected ? "+" : "-") + item.relativePath().toStdString());
    item.setCollected(selected);
  }
  void operationModelDidFinishWithUI(bool) override {}
};

// The presenter as the sheet reports to it: keeps the Quick Look requests.
struct ReviewListPresenterDouble : RemoveListViewControllerDelegate {
  std::vector<QByteArray> quickLookPaths;
  void removeListViewControllerDidPressClose(RemoveListViewController&) override {}
  void removeListViewControllerDidPressRemove(RemoveListViewController&) override {}
  void removeListViewControllerDidComplete(RemoveListViewController&, int64_t, bool) override {}
  void removeListViewControllerWantsQuickLookFor(RemoveListViewController&, const QByteArray& path) override {
    quickLookPaths.push_back(path);
  }
};

// A scanned folder "/scan" whose files become a run's items, in the Selected
// list at first.
class ReviewListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.root("/scan");
    collection_ = std::make_shared<ReviewListCollection>();
  }

  // A new file item of that name (raw bytes) in "/scan".
  std::shared_ptr<OperationItem> makeItem(const std::string& name, int64_t size = 1000) {
    FileSystemItem* file = tree_.file(root_, name, size);
    file->setCollected(true);
    return std::make_shared<OperationItem>(ItemRef(tree_.tree, file), collection_);
  }
  std::vector<std::shared_ptr<OperationItem>> makeItems(int count) {
    std::vector<std::shared_ptr<OperationItem>> items;
    for (int at = 0; at < count; ++at) items.push_back(makeItem("f" + std::to_string(at) + ".txt"));
    return items;
  }

  TreeFixture tree_;
  FolderSystemItem* root_ = nullptr;
  std::shared_ptr<ReviewListCollection> collection_;
};
