#pragma once

#include <QByteArray>
#include <QFile>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "MarkingTreeController.h"
#include "QuickPerformerTimings.h"
#include "SelectedCommandsDoubles.h"
#include "TempDir.h"
#include "diagram/RadialController.h"
#include "operations/OperationPerformerBuilder.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "scan/CModel.h"
#include "scan/MadeOnDiskRecorder.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedCommandsHost.h"

// The main window's part in a run: its diagram, whose tree follows the
// operations and whose cut animation runs to its end at once, and the
// tree's record of what a run made beside its items.
class DiagramTreeHost : public SelectedCommandsHost {
 public:
  DiagramTreeHost(std::shared_ptr<RadialController> radial, FolderSystemItem* root)
      : radial_(std::move(radial)), root_(root) {}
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
  std::shared_ptr<RadialController> radial_;
  FolderSystemItem* root_;
};

// A real folder scanned into memory, shown in a diagram, and the Selected
// list's commands over it, running the real performers at a quick pace and
// putting removed items into `trashFolder` (the user's data folder is set
// to the Trash's parent while the bench lives).
struct ScannedTreeRunBench {
  explicit ScannedTreeRunBench(const TempDir& dir, const std::string& dataFolder)
      : savedDataHome(qgetenv("XDG_DATA_HOME")),
        trashFolder(QByteArray::fromStdString(dir.file(dataFolder + "/Trash"))) {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.file(dataFolder)));
    model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
    model.setAttachInterval(std::chrono::milliseconds(0));
    path = QFile::encodeName(dir.qpath());
  }
  ~ScannedTreeRunBench() { qputenv("XDG_DATA_HOME", savedDataHome); }

  // Scans the folder and shows it; false when the scan did not end.
  bool scan() {
    bool ended = false;
    NotificationObserverScope scope;
    scope.observe("FinishWalkingVolume", [&](const Notification&) { ended = true; });
    root = model.StartWalkWithPath(path, 0, nullptr);
    if (!processEventsUntil([&] { return ended; }, 60000)) return false;
    treeController->tree = root;
    treeController->editsTree = true;
    radial->setTreeController(treeController);
    radial->setRoot(ScannedFolderRoot::make(root), true, false);
    radial->setCutAnimationTiming([this] { return clock; }, [this](double seconds) { clock += seconds; });
    host = std::make_shared<DiagramTreeHost>(radial, root);
    commands = SelectedCommands::create(list);
    commands->setHost(host);
    commands->setReviewSheetOpener([](const std::shared_ptr<OperationsManager>&, ActionTypeContextMenuController&,
                                      std::function<void()>) -> std::shared_ptr<ReviewSheet> { return nullptr; });
    OperationsManager::Services services;
    services.makePerformer = OperationPerformerBuilder::maker(quickTimings());
    commands->setOperationServices(services);
    commands->setTrashFolder(trashFolder);
    return true;
  }

  FileSystemItem* item(const QByteArray& itemPath) const { return radial->getItemByFilePath(itemPath); }

  // Moves the items to the Trash without the sheet and waits until the
  // model is let go.
  bool trash(const std::vector<FileSystemItem*>& items, int waitMs = 20000) {
    for (FileSystemItem* item : items) list.add({item});
    commands->doDeleteItemsToTrash(items);
    return processEventsUntil([&] { return commands->operationsManager() == nullptr; }, waitMs);
  }

  const QByteArray savedDataHome;
  const QByteArray trashFolder;
  QByteArray path;
  CModel model;
  FolderSystemItem* root = nullptr;
  std::shared_ptr<MarkingTreeController> treeController = std::make_shared<MarkingTreeController>();
  double clock = 0;
  std::shared_ptr<RadialController> radial = std::make_shared<RadialController>([] { return 0.0; });
  std::shared_ptr<DiagramTreeHost> host;
  SelectedCallLog log;
  ListedItemsDouble list{log};
  std::shared_ptr<SelectedCommands> commands;
};
