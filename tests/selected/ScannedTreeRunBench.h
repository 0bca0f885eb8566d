#pragma once

#include <QByteArray>
#include <QFile>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiagramTreeHost.h"
#include "EventLoop.h"
#include "QuickPerformerTimings.h"
#include "SelectedCommandsDoubles.h"
#include "TempDir.h"
#include "operations/OperationPerformerBuilder.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "selected/SelectedCommands.h"
#include "settings/UserDefaults.h"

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
    host = std::make_shared<DiagramTreeHost>(root);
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

  FileSystemItem* item(const QByteArray& itemPath) const { return host->item(itemPath); }

  // Moves the items to the Trash without the sheet and waits until the
  // model is let go.
  bool trash(const std::vector<FileSystemItem*>& items, int waitMs = 20000) {
    for (FileSystemItem* item : items) list.add({item});
    commands->doDeleteItemsToTrash(items);
    return waitForRelease(waitMs);
  }
  // Moves or copies the items into `folder` without the sheet, as though
  // the user chose it, and waits until the model is let go.
  bool move(const std::vector<FileSystemItem*>& items, const QByteArray& folder) {
    chooseFolder(folder);
    commands->doMoveFilesFromArray(items);
    return waitForRelease();
  }
  bool copy(const std::vector<FileSystemItem*>& items, const QByteArray& folder) {
    chooseFolder(folder);
    commands->doCopyFilesToFolderForItems(items);
    return waitForRelease();
  }

  void chooseFolder(const QByteArray& folder) {
    commands->setFolderPanel(
        [folder](const QString&, const QString&, const QByteArray&) { return std::optional<QByteArray>(folder); });
  }
  bool waitForRelease(int waitMs = 20000) {
    return processEventsUntil([&] { return commands->operationsManager() == nullptr; }, waitMs);
  }

  const QByteArray savedDataHome;
  const QByteArray trashFolder;
  QByteArray path;
  CModel model;
  FolderSystemItem* root = nullptr;
  std::shared_ptr<DiagramTreeHost> host;
  SelectedCallLog log;
  ListedItemsDouble list{log};
  std::shared_ptr<SelectedCommands> commands;
};
