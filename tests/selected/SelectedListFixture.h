/*
 * Sets up a real temporary folder, scans it and connects the Selected list to a diagram controller
 * and to doubles that record alerts and list reloads. A test writes files, calls scan(), turns
 * relative names into items through the diagram's current tree, hands them to the list and reads
 * the outcome back as relative names. Files must be written before the scan, and the scan must
 * come before any item lookup.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "MarkingTreeController.h"
#include "TempDir.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "foundation/RateDialog.h"
#include "lists/ListProxyController.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/CollectedFlags.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/CollectionAlertPresenter.h"
#include "selected/DoCollectionController.h"
#include "settings/UserDefaults.h"

// Answers the Selected list's alerts at once and keeps what they said.
struct RecordingAlertPresenter : CollectionAlertPresenter {
  // Grows over the whole test; a test clears it before the step it wants to count.
  std::vector<CollectionAlert> shown;
  // Read at each alert, so a change applies from the next one on.
  bool tickSuppression = false;
  CollectionAlertAnswer runModal(const CollectionAlert& alert) override {
    shown.push_back(alert);
    return {1000, tickSuppression};
  }
};

// Counts the list reloads the Selected list asks for.
struct CountingListProxy : ListProxyController {
  // Removals are expected to raise this counter and adds the one below, so the two are kept apart.
  int contentUpdates = 0;
  int reloads = 0;
  void reloadWithSaveSelection(bool) override { ++reloads; }
  void updateContent() override { ++contentUpdates; }
};

// A temporary folder scanned by the scan model and shown by a diagram
// controller, with the Selected list on top.
class SelectedListFixture : public ::testing::Test {
 protected:
  SelectedListFixture() {
    // Settings are shared by the whole process, so each test gets an empty store in memory and
    // drops cached values; otherwise a suppressed alert or the hidden files setting would leak
    // into the next test.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RateDialog::resetCachedValuesForTesting();
    radial_ = std::make_shared<RadialController>([] { return 0.0; });
    radial_->setTreeController(treeController_);
    list_->setRadialController(radial_);
    list_->setListProxyController(proxy_);
    list_->alerts().setPresenter(alerts_);
  }

  // Scans the folder again and shows the new tree.
  FolderSystemItem* scan() {
    model_ = std::make_unique<CModel>();
    // Reports no mounted volume, which keeps the scan independent of the machine's mounts.
    model_->setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
    model_->setAttachInterval(std::chrono::milliseconds(0));
    bool ended = false;
    NotificationObserverScope scope;
    // Both endings are observed before the walk starts, so a walk that ends quickly is not missed
    // and a canceled one does not wait for the time limit.
    scope.observe("FinishWalkingVolume", [&](const Notification&) { ended = true; });
    scope.observe("WalkingVolumeCanceled", [&](const Notification&) { ended = true; });
    root_ = model_->StartWalkWithPath(QFile::encodeName(dir_.qpath()), 0, nullptr);
    // An expectation that only records failure, since the fatal kind cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(processEventsUntil([&] { return ended; }, 60000));
    // The diagram and the tree controller must get the same new tree, because item() searches the
    // one the diagram holds.
    radial_->setRoot(ScannedFolderRoot::make(root_), true, false);
    treeController_->tree = root_;
    return root_;
  }

  QByteArray path(const std::string& relative) const { return QByteArray::fromStdString(dir_.file(relative)); }
  // Null when the current tree has nothing at that path. After another scan the same name gives a
  // different object.
  FileSystemItem* item(const std::string& relative) const { return radial_->getItemByFilePath(path(relative)); }
  // Keeps order, repeats and nulls, so tests can pass the same item twice.
  std::vector<FileSystemItem*> items(const std::vector<std::string>& relatives) const {
    std::vector<FileSystemItem*> found;
    for (const std::string& relative : relatives) found.push_back(item(relative));
    return found;
  }
  // The listed entries as paths relative to the scanned folder.
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    // The slash is part of what is cut off: with the folder /t, the entry /t/docs/a.txt becomes
    // docs/a.txt. Entries must lie below the folder.
    const std::string prefix = dir_.path() + "/";
    for (FileSystemItem* entry : list_->items()) names.push_back(entry->fullPath().toStdString().substr(prefix.size()));
    return names;
  }
  std::vector<QString> informativeTexts() const {
    std::vector<QString> texts;
    for (const CollectionAlert& alert : alerts_->shown) texts.push_back(alert.informativeText);
    return texts;
  }

  TempDir dir_;
  std::unique_ptr<CModel> model_;
  // Null until the first scan().
  FolderSystemItem* root_ = nullptr;
  std::shared_ptr<MarkingTreeController> treeController_ = std::make_shared<MarkingTreeController>();
  std::shared_ptr<RadialController> radial_;
  std::shared_ptr<RecordingAlertPresenter> alerts_ = std::make_shared<RecordingAlertPresenter>();
  std::shared_ptr<CountingListProxy> proxy_ = std::make_shared<CountingListProxy>();
  // Members are destroyed in reverse order, so this reference to the list goes before the model
  // and the folder declared above.
  std::shared_ptr<DoCollectionController> list_ = std::make_shared<DoCollectionController>();
};
