/*
 * Replaces the surroundings of the Selected list's commands with objects that a test can set up
 * and inspect. Most of them append to one shared SelectedCallLog, so a single vector comparison
 * checks the order of calls across different objects. Public fields supply the answers the
 * commands get back, and are set before the call under test. The performer writes no log: it holds
 * the items of a run until the test calls finish, which sets their results first and then tells
 * the listener.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <string>
#include <vector>

#include "diagram/CollectionOperationListener.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformer.h"
#include "operations/OperationPerformerListener.h"
#include "operations/OperationsManager.h"
#include "scan/FileSystemItem.h"
#include "scan/UtilmodPaths.h"
#include "selected/ReviewSheet.h"
#include "selected/SelectedAlertRunner.h"
#include "selected/SelectedCommandsHost.h"
#include "selected/SelectedListAccess.h"

// What the doubles around the Selected list's commands were told, in order.
using SelectedCallLog = std::vector<std::string>;

// The list as the commands see it: entries in order, the collected flag kept
// as the real list keeps it, every change logged.
class ListedItemsDouble : public SelectedListAccess {
 public:
  // The log is kept by reference, so it must outlive the list and be declared before it in a
  // bench.
  explicit ListedItemsDouble(SelectedCallLog& log) : log_(log) {}

  // Plain pointers that are never deleted here; the items must stay alive while listed.
  std::vector<FileSystemItem*> entries;

  // Returns a copy, so a caller can loop over it while entries are being removed.
  std::vector<FileSystemItem*> items() const override { return entries; }
  int64_t getCollectedCount() const override { return static_cast<int64_t>(entries.size()); }
  bool isFilePathInCollection(const QByteArray& path) const override {
    for (const FileSystemItem* entry : entries) {
      const QByteArray listed = entry->getFullPath();
      // Equality covers the listed folder itself and isFolderParent the paths beneath it; both are
      // needed to refuse a listed folder as a destination.
      if (listed == path || UtilmodPaths::isFolderParent(listed, nullptr, path, nullptr)) return true;
    }
    return false;
  }
  // Nothing filters duplicates: an item added twice is listed twice. The result is false only for
  // an empty vector, and even that call is logged.
  bool addItemsToCollection(const std::vector<FileSystemItem*>& added) override {
    for (FileSystemItem* item : added) {
      item->setCollected(true);
      entries.push_back(item);
    }
    log_.push_back("list add");
    return !added.empty();
  }
  // Matches by pointer and drops repeated entries too; the collected flag is cleared even on an
  // item that was not listed.
  void removeFromCollectionItems(const std::vector<FileSystemItem*>& removed) override {
    for (FileSystemItem* item : removed) {
      std::erase(entries, item);
      item->setCollected(false);
    }
    log_.push_back("list remove");
  }
  void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) override {
    // Matches by full path instead of pointer. The flag is cleared inside the predicate because
    // the entry is no longer reachable through the list once erased.
    std::erase_if(entries, [&](FileSystemItem* entry) {
      if (!paths.contains(entry->getFullPath())) return false;
      entry->setCollected(false);
      return true;
    });
    // Counts the paths passed in, not the entries dropped: two paths of which one is listed still
    // give "list clean 2".
    log_.push_back("list clean " + std::to_string(paths.size()));
  }
  // Setup for tests: unlike addItemsToCollection it logs nothing, so the log holds only what the
  // commands did.
  void add(std::initializer_list<FileSystemItem*> items) {
    for (FileSystemItem* item : items) {
      item->setCollected(true);
      entries.push_back(item);
    }
  }

 private:
  SelectedCallLog& log_;
};

// The main window: a scan state the test sets, and every call logged.
class MainWindowDouble : public SelectedCommandsHost {
 public:
  explicit MainWindowDouble(SelectedCallLog& log) : log_(log) {}

  bool rootScanned = true;
  // Independent of scanningRoot: true here with false there means that another volume is being
  // scanned.
  bool scanning = false;
  bool scanningRoot = false;
  // This and creatingChanges are the answers to the two tree updates; either one being true makes
  // the commands start the cut animation.
  bool removingChanges = false;
  bool creatingChanges = false;
  QByteArray shownRoot;

  bool isRootScanned() const override { return rootScanned; }
  QByteArray shownRootPath() const override { return shownRoot; }
  bool isProcessingVolume() const override { return scanning; }
  bool isSelectedScanningRoot() const override { return scanningRoot; }
  void startAction() override { log_.push_back("startAction"); }
  void stopAction() override { log_.push_back("stopAction"); }
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths) override {
    log_.push_back("tree removed " + std::to_string(paths.size()));
    return removingChanges;
  }
  // Expected once per destination folder, so two items for one folder give one line such as "tree
  // created 2 in /dest/two".
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& folder) override {
    log_.push_back("tree created " + std::to_string(items.size()) + " in " + folder.toStdString());
    return creatingChanges;
  }
  void startCutAnimation() override { log_.push_back("cut animation"); }
  void showQuickLookFor(const QByteArray& path) override { log_.push_back("quick look " + path.toStdString()); }

 private:
  SelectedCallLog& log_;
};

// The diagram as the current-operation listener.
class OperationStateDouble : public CollectionOperationListener {
 public:
  explicit OperationStateDouble(SelectedCallLog& log) : log_(log) {}
  void doCollectionDidChangeOperationStateTo(int state) override {
    log_.push_back("state " + std::to_string(state));
  }
  void onCollectionWillShowReviewWindow() override { log_.push_back("will show review"); }

 private:
  SelectedCallLog& log_;
};

// A review sheet on screen until dismissed; its dismissal handler runs when
// the test says the slide ended.
class ReviewSheetDouble : public ReviewSheet {
 public:
  ReviewSheetDouble(SelectedCallLog& log, std::shared_ptr<OperationsManager> model, std::function<void()> onDismissed)
      : model(std::move(model)), onDismissed(std::move(onDismissed)), log_(log) {}

  // Shared ownership keeps the model readable in a test after the commands have let it go.
  std::shared_ptr<OperationsManager> model;
  // Nothing here calls it. A test can therefore run an old sheet's handler after a new sheet has
  // opened and check that the new model stays.
  std::function<void()> onDismissed;
  bool onScreen = true;

  bool isViewInHierarchy() const override { return onScreen; }
  void changeActionTypeTo(CollectionAction action) override {
    log_.push_back("sheet action " + std::to_string(static_cast<int>(action)));
  }
  // Only logs; a test that needs a real run calls start on the model itself.
  void startOperation() override { log_.push_back("sheet start"); }
  void dismiss() override {
    log_.push_back("sheet dismiss");
    onScreen = false;
  }
  bool canPerformMainMenuAction(MainMenuAction, QAction*) override { return true; }
  void performMainMenuAction(MainMenuAction action) override {
    log_.push_back("sheet menu " + std::to_string(static_cast<unsigned>(action)));
  }

 private:
  SelectedCallLog& log_;
};

// Alerts answered from a script of responses (first button when it runs
// out), each logged with its texts.
class ScriptedAlerts {
 public:
  explicit ScriptedAlerts(SelectedCallLog& log) : log_(log) {}

  // Used from the front, one for each alert.
  std::vector<SelectedAlertAnswer> answers;
  std::vector<SelectedAlertRequest> shown;

  // The returned function captures this object, so it must not be called after the object is gone.
  SelectedAlertRunner runner() {
    return [this](const SelectedAlertRequest& request) {
      shown.push_back(request);
      log_.push_back("alert " + request.messageText.toStdString());
      if (answers.empty()) return SelectedAlertAnswer{1000, false};
      // Copied before the erase, which would leave a reference to the front element invalid.
      const SelectedAlertAnswer answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }

 private:
  SelectedCallLog& log_;
};

// A performer that keeps its run until the test ends it: every item then
// succeeds (or fails when asked), and the completion is reported.
class HeldPerformerDouble : public OperationPerformer {
 public:
  explicit HeldPerformerDouble(QByteArray destination) : destination_(std::move(destination)) {}

  std::vector<std::shared_ptr<OperationItem>> items;

  // Returns with no item processed, which keeps the run in progress so that tests can send
  // commands during it. Only a weak reference to the listener is stored, so the performer does not
  // keep it alive.
  void perform(std::vector<std::shared_ptr<OperationItem>> runItems,
               std::shared_ptr<OperationPerformerListener> listener) override {
    items = std::move(runItems);
    listener_ = listener;
  }
  std::weak_ptr<OperationPerformerListener> listener() const override { return listener_; }
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override { listener_ = std::move(listener); }
  const QByteArray& destinationFolder() const override { return destination_; }

  // On failure the first path list is empty while the second still names all the items. States are
  // set before didComplete, so the listener reads final results.
  void finish(bool succeed = true) {
    QList<QByteArray> paths;
    for (const auto& item : items) {
      item->setState(succeed ? OperationResult::success() : OperationResult::failed(Error{"com.zelvane", 1, "no", {}}));
      paths.append(item->path());
    }
    if (const auto listener = listener_.lock()) listener->didComplete(items, succeed ? paths : QList<QByteArray>{}, paths);
  }
  // Ends the run with one result for each item, in run order; what
  // succeeded (an item already gone included) counts as removed, as the
  // remove performer counts it.
  void finish(const std::vector<OperationResult>& results) {
    QList<QByteArray> done;
    // Stops at the shorter of the two vectors: with three items and two results, the third keeps
    // its state and its path is not reported.
    for (size_t index = 0; index < items.size() && index < results.size(); ++index) {
      items[index]->setState(results[index]);
      if (results[index].isSuccess()) done.append(items[index]->path());
    }
    // Both lists hold only the succeeded paths, unlike the other overload, where failed items stay
    // in the second.
    if (const auto listener = listener_.lock()) listener->didComplete(items, done, done);
  }

 private:
  QByteArray destination_;
  std::weak_ptr<OperationPerformerListener> listener_;
};
