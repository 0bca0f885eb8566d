#pragma once

#include <QFile>
#include <set>
#include <string>
#include <vector>

#include "DiagramFixtures.h"
#include "diagram/DiagramCommands.h"
#include "diagram/SectorItem.h"

// The Selected list as the diagram's commands drive it: each call is
// recorded as its name and the items' paths ("add /scan/d /scan/a").
struct RecordingCollection : FakeCollection {
  std::vector<std::string> calls;
  // The items selected in the list on screen.
  std::vector<FileSystemItem*> listSelection;
  // Folders the list holds, as isParentOfItemInCollection sees them.
  std::vector<FolderSystemItem*> listedFolders;

  void record(const char* name, const std::vector<FileSystemItem*>& items) {
    std::string call = name;
    for (const FileSystemItem* item : items) call += " " + item->getFullPath().toStdString();
    calls.push_back(call);
  }
  bool addItemsToCollection(const std::vector<FileSystemItem*>& items) override {
    record("add", items);
    return true;
  }
  void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) override { record("remove", items); }
  void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) override { record("trash", items); }
  void doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) override { record("move", items); }
  void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) override { record("copy", items); }
  std::vector<FileSystemItem*> listSelectedItems() const override { return listSelection; }
  bool isParentOfItemInCollection(const FileSystemItem& item, FileSystemItem** resParent) const override {
    for (FolderSystemItem* folder : listedFolders) {
      if (!item.isMyParent(folder)) continue;
      if (resParent) *resParent = folder;
      return true;
    }
    return false;
  }
};

// The main window controller with favourite folders; the scan commands and
// favourites it is given are recorded.
struct RecordingWindowController : FakeTreeController {
  std::set<QByteArray> favourites;
  std::vector<std::string> calls;
  bool isFolderAtPathInFavorite(const QByteArray& path) const override { return favourites.count(path) > 0; }
  void addToFavoriteFolderWithPath(const QByteArray& path) override { calls.push_back("favourite " + path.toStdString()); }
  void startScanRootVolume() override { calls.push_back("root volume"); }
  void startHomeFolder() override { calls.push_back("home"); }
  void softStartHomeFolder(bool soft) override { calls.push_back(soft ? "soft home" : "home, not soft"); }
  void addFoldersAndScanFirst(const std::vector<QByteArray>& paths) override {
    std::string call = "add folders";
    for (const QByteArray& path : paths) call += " " + path.toStdString();
    calls.push_back(call);
  }
  void doScanFolder(const QByteArray& path) override { calls.push_back("scan " + path.toStdString()); }
};

// The nested tree (/scan: a (b (b1), c), d) with a recording Selected list
// and main window controller.
struct CommandsFixture : NestedTreeFixture {
  CommandsFixture() {
    window->collection = list;
    controller->setTreeController(window);
    b1 = TreeFixture::child(b, "b1");
    c = TreeFixture::child(a, "c");
  }
  DiagramCommands& commands() { return controller->commands(); }
  void point(DiagramObject object) { controller->m_pCurPointedSector()->setM_pItem(std::move(object)); }
  void point(FileSystemItem* item) { point(DiagramObject::forItem(item)); }
  // Selects the items' sectors as the folder browser on screen does.
  void selectSectors(std::initializer_list<FileSystemItem*> items) {
    controller->selectItems(std::vector<FileSystemItem*>(items), window->pane->browser.get());
  }

  std::shared_ptr<RecordingCollection> list = std::make_shared<RecordingCollection>();
  std::shared_ptr<RecordingWindowController> window = std::make_shared<RecordingWindowController>();
  FileSystemItem* b1;
  FileSystemItem* c;
};
