#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

#include "MarkingTreeController.h"
#include "diagram/RadialController.h"
#include "scan/FolderSystemItem.h"
#include "scan/MadeOnDiskRecorder.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/SelectedCommandsHost.h"

// The main window's part in a run over one scanned tree: its diagram, shown
// on the tree, which follows the operations as the window's trees do and
// whose cut animation runs to its end at once, and the tree's record of
// what a run made beside its items. Needs a QApplication.
class DiagramTreeHost : public SelectedCommandsHost {
 public:
  explicit DiagramTreeHost(FolderSystemItem* root) : root_(root) {
    treeController_->tree = root;
    treeController_->editsTree = true;
    treeController_->keepPaths = false;
    radial_->setTreeController(treeController_);
    radial_->setRoot(ScannedFolderRoot::make(root), true, false);
    radial_->setCutAnimationTiming([this] { return clock_; }, [this](double seconds) { clock_ += seconds; });
  }

  FileSystemItem* item(const QByteArray& path) const { return radial_->getItemByFilePath(path); }

  bool isRootScanned() const override { return true; }
  QByteArray shownRootPath() const override { return {}; }
  bool isProcessingVolume() const override { return false; }
  bool isSelectedScanningRoot() const override { return false; }
  void startAction() override {}
  void stopAction() override {}
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths) override {
    return radial_->updateAllAfterRemovingFiles(paths);
  }
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& folder) override {
    return radial_->updateAllAfterCreatingFiles(items, folder);
  }
  bool recordMadeOnDisk(const MadeOnDisk& made) override { return MadeOnDiskRecorder(root_).record(made); }
  void startCutAnimation() override { radial_->startCutAnimation(); }
  void showQuickLookFor(const QByteArray&) override {}

 private:
  FolderSystemItem* root_;
  std::shared_ptr<MarkingTreeController> treeController_ = std::make_shared<MarkingTreeController>();
  double clock_ = 0;
  std::shared_ptr<RadialController> radial_ = std::make_shared<RadialController>([] { return 0.0; });
};
