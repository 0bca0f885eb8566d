/*
 * Checks that the lists' context menu hands scans, previews and highlights on to the diagram, and
 * that the same calls do nothing once the diagram is gone. The test puts a recording tree
 * controller and a recording preview opener behind a real radial controller, then compares the two
 * records after each group of calls.
 */
#include <gtest/gtest.h>

#include "ScanTreeFixture.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "lists/RadialContextMenuDiagram.h"
#include "scan/ScannedFolderRoot.h"

namespace {

// The main window as the diagram asks it to scan.
struct ScanRequests : DiagramTreeController {
  // Keeps the paths in the order of the requests, so a repeated, missing or late one shows in the
  // comparison.
  std::vector<QByteArray> asked;
  std::shared_ptr<DiagramCollection> getCollection() override { return nullptr; }
  std::optional<QByteArray> getProcessingVol() const override { return std::nullopt; }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override { return nullptr; }
  int scanningStateObserverState() const override { return 0; }
  void doScanFolder(const QByteArray& path) override { asked.push_back(path); }
};

TEST(RadialContextMenuDiagram, ScansAndQuickLooksGoThroughTheDiagramWhileItLives) {
  TreeFixture tree;
  FolderSystemItem* top = tree.root("/scan");
  FolderSystemItem* docs = tree.folder(top, "docs");
  FileSystemItem* note = tree.file(docs, "note.txt", 10);
  TreeFixture::finish(top);

  auto scans = std::make_shared<ScanRequests>();
  auto radial = std::make_shared<RadialController>();
  radial->setTreeController(scans);
  radial->setRoot(ScannedFolderRoot::make(top), true, false);
  std::vector<FileSystemItem*> previewed;
  // Turns the diagram objects back into item pointers, so that they can be compared with the items
  // of the fixture.
  radial->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) {
    for (const DiagramObject& object : objects) previewed.push_back(object.item());
  });

  // The menu's diagram must not keep the controller alive: the test later drops its own reference
  // and expects the controller to be gone.
  RadialContextMenuDiagram diagram(radial);
  diagram.startScanFolder("/elsewhere/new");
  EXPECT_EQ(scans->asked, std::vector<QByteArray>{"/elsewhere/new"});
  diagram.openQuickLookInFinder(docs);
  // A path in the diagram's tree finds its item; one outside it shows nothing.
  diagram.openQuickLookInFinder(QByteArray("/scan/docs/note.txt"));
  diagram.openQuickLookInFinder(QByteArray("/elsewhere/x"));
  EXPECT_EQ(previewed, (std::vector<FileSystemItem*>{docs, note}));

  // The preview follows a list only while it is on screen.
  bool previewShown = false;
  // The callback is asked again on each call, so changing the variable is enough and it need not
  // be set anew.
  radial->setQuickLookVisibility([&] { return previewShown; });
  diagram.openQuickLookInFinderIfVisible(note);
  EXPECT_EQ(previewed.size(), 2u);
  previewShown = true;
  diagram.openQuickLookInFinderIfVisible(QByteArray("/scan/docs"));
  diagram.openQuickLookInFinderIfVisible(QByteArray("/elsewhere/x"));
  // Only docs was added: the call for note came while the preview was hidden, and the path outside
  // the tree has no item.
  EXPECT_EQ(previewed, (std::vector<FileSystemItem*>{docs, note, docs}));

  // The hovered row lights its sector; none clears it.
  diagram.setHiliteOnRadial(note);
  EXPECT_EQ(radial->highlightedFileSystemItem().get(), note);
  diagram.setHiliteOnRadial(nullptr);
  EXPECT_FALSE(radial->highlightedFileSystemItem());

  // From here on there is no diagram. Each call must return quietly and leave both records as they
  // were.
  radial.reset();
  diagram.setHiliteOnRadial(note);
  diagram.openQuickLookInFinderIfVisible(note);
  diagram.startScanFolder("/elsewhere/again");
  diagram.openQuickLookInFinder(docs);
  diagram.openFileItemsInFinder({"/scan/docs"});
  EXPECT_EQ(scans->asked, std::vector<QByteArray>{"/elsewhere/new"});
  EXPECT_EQ(previewed, (std::vector<FileSystemItem*>{docs, note, docs}));
}

}  // namespace
