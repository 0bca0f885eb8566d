/*
 * Connects the window's parts: the sidebar of volumes and folders, the scan model, the diagram and
 * the right pane. create() makes the controller, the setters may follow, and awakeFromNib() then
 * builds the helpers, fills the sidebar and subscribes to the model's notifications. After that,
 * work arrives as events: a selection sets the diagram's root and then the pane's content, a mount
 * or unmount changes the model and then the sidebar, and a timer has volume sizes read on a worker
 * thread and applied on the main thread.
 */
#include "shell/CSTreeController.h"

#include <QPointer>
#include <thread>
#include <utility>

#include "diagram/DiagramCollection.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramStateStore.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "lists/ListsServices.h"
#include "runtime/MainThread.h"
#include "runtime/NotificationCenter.h"
#include "runtime/PathBytes.h"
#include "scan/CModel.h"
#include "scan/FFoldersController.h"
#include "scan/FolderSystemItem.h"
#include "scan/RecentsController.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/VolumeItem.h"
#include "shell/CSTreeControllerSidebarLink.h"
#include "shell/MainRightPane.h"
#include "shell/ScanningStateObserver.h"
#include "shell/StateSaverManager.h"
#include "shell/VolumesTableController.h"
#include "uikit/WindowFullScreenWatcher.h"
#include "windows/ExtraToolsPanelPresenter.h"
#include "windows/ZVAboutWC.h"

namespace {

// The diagram's view of the per-root state store.
class DiagramStateStoreLink : public DiagramStateStore {
 public:
  explicit DiagramStateStoreLink(std::weak_ptr<StateSaverManager> store) : store_(std::move(store)) {}
  void saveRoot(const std::shared_ptr<VolumeFolderProtocol>& root) override {
    // The store is held weakly, so a save after it is gone does nothing. A root that is not a
    // ScannedFolderRoot has no folder to save and is passed over.
    const auto store = store_.lock();
    const auto scanned = std::dynamic_pointer_cast<ScannedFolderRoot>(root);
    if (store && scanned) store->saveRoot(scanned->folder());
  }
  std::shared_ptr<RootViewState> getStateObjectForRoot(FolderSystemItem* root) override {
    const auto store = store_.lock();
    return store ? store->getStateObjectForRoot(root) : nullptr;
  }

 private:
  std::weak_ptr<StateSaverManager> store_;
};

}  // namespace

std::shared_ptr<CSTreeController> CSTreeController::create(QByteArray homePath) {
  std::shared_ptr<CSTreeController> controller(new CSTreeController(std::move(homePath)));
  // The link takes the controller's shared pointer, which exists only after the constructor has
  // returned, so it cannot be made in there.
  controller->sidebarLink_ = std::make_shared<CSTreeControllerSidebarLink>(controller);
  return controller;
}

CSTreeController::CSTreeController(QByteArray homePath)
    : homePath_(std::move(homePath)),
      volumeReader_([](const std::vector<QByteArray>& paths) { return VolumeSizesReader().readAll(paths); }) {
  progressDelayTimer_.setSingleShot(true);
  connect(&progressDelayTimer_, &QTimer::timeout, this, [this] { updateProgressDelay(); });
  connect(&finalizeTimer_, &QTimer::timeout, this, [this] { ProgressFinalizeTimer(); });
  radialGrowthTimer_.setSingleShot(true);
  connect(&radialGrowthTimer_, &QTimer::timeout, this, [this] { growRadialDuringScan(); });
  // Single-shot because periodicUpdateVolumesInfo() starts it again itself, which lets the first
  // wait differ from the later ones.
  volumeRefreshTimer_.setSingleShot(true);
  connect(&volumeRefreshTimer_, &QTimer::timeout, this, [this] { periodicUpdateVolumesInfo(); });
  setDelays(Delays());
}

CSTreeController::~CSTreeController() {
  // The observers registered in observeModel() capture a bare this, so they must be gone before
  // the object is.
  NotificationCenter::defaultCenter().removeObserver(this);
  if (dirwalker_) {
    // Unsubscribed before the stop, so that a change of the scanning flag during StopWalking() is
    // not reported to a controller being destroyed.
    if (auto scanning = dirwalker_->isScanning()) scanning->removeWithListener(this);
    dirwalker_->StopWalking();
  }
  // Dropped here, while the other members still exist, instead of at its turn in the members'
  // destruction.
  mountWatcher_.reset();
}

void CSTreeController::setDelays(const Delays& delays) {
  // The volume refresh delays are not set on a timer here; they are read from delays_ at each
  // start, so a new value counts from the next one.
  delays_ = delays;
  progressDelayTimer_.setInterval(delays.firstProgressMs);
  finalizeTimer_.setInterval(delays.finishTickMs);
}

// Call it before awakeFromNib(), which keeps a model set here, creates one only if there is none,
// and attaches the scanning observer and listener to it.
void CSTreeController::setDirwalker(std::unique_ptr<CModel> model) { dirwalker_ = std::move(model); }

// awakeFromNib() reads the flag when it decides whether to start a mount watcher, so it has to be
// set before then.
void CSTreeController::setWatchesMounts(bool watches) { watchesMounts_ = watches; }

// Needs the controller to be owned by a shared_ptr, since shared_from_this() is used throughout.
// The order matters: the sidebar gets its owner, the folder lists are loaded and the volumes
// enumerated before fillVolumesTable() puts them all into the rows.
void CSTreeController::awakeFromNib() {
  stateSaverManager_ = std::make_shared<StateSaverManager>();
  diagramStateStore_ = std::make_shared<DiagramStateStoreLink>(stateSaverManager_);
  if (auto radial = outlets_.mRadialController) {
    if (RadialView* view = outlets_.resultsRadialView) {
      view->setController(radial);
      radial->setView(view);
    }
    radial->setStateSaverManager(diagramStateStore_);
    radial->setTreeController(std::static_pointer_cast<DiagramTreeController>(shared_from_this()));
    radial->setQuickLookVisibility([] { return QuickLookController::isVisible(); });
  }
  // The lists' "Go to Preferences" buttons open what the Preferences command opens.
  std::weak_ptr<CSTreeController> weakSelf = shared_from_this();
  // The shared service can outlive this controller, so the callback holds it weakly and does
  // nothing once it is gone.
  ListsServices::shared().setShowPreferences([weakSelf] {
    if (auto self = weakSelf.lock()) self->showPreferences();
  });
  placeExtraToolPanel();
  scanningStateObserver_ = ScanningStateObserver::create();
  if (outlets_.mVolsController) outlets_.mVolsController->setOwner(sidebarLink_);
  if (!dirwalker_) dirwalker_ = std::make_unique<CModel>();
  dirwalker_->setScanningInfoObserver(scanningStateObserver_);
  initPrefParameters();
  dirwalker_->enumerateVolumes();
  fillVolumesTable(true);
  if (watchesMounts_) {
    mountWatcher_ = std::make_unique<MountWatcher>(std::static_pointer_cast<MountWatcherListener>(shared_from_this()));
    mountWatcher_->start();
  }
  observeModel();
  volumeRefreshTimer_.start(delays_.firstVolumeRefreshMs);
  if (outlets_.mainWindow) outlets_.mainWindow->activateWindow();
  // The diagram's animations rest and its selection hides while the window
  // enters or leaves full screen, as during a live resize.
  if (QWidget* window = outlets_.mainWindow) {
    const std::weak_ptr<RadialController> radial = outlets_.mRadialController;
    new WindowFullScreenWatcher(
        *window,
        [radial](bool) {
          if (auto diagram = radial.lock()) {
            diagram->SuspendAnimation();
            diagram->hideSelectionDuringLiveResize();
          }
        },
        [radial](bool) {
          if (auto diagram = radial.lock()) {
            diagram->ResumeAnimation();
            diagram->showSelectionAfterLiveResize();
          }
        });
  }
  if (auto scanning = dirwalker_->isScanning()) {
    scanning->addWithListener(std::static_pointer_cast<ObservableBooleanListener>(shared_from_this()));
  }
  // The right pane takes the Selected list and the diagram once every
  // object of the window exists.
  QPointer<CSTreeController> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        // The pane is read when this queued call runs, not when it is posted, so it may still be
        // set after awakeFromNib() has returned.
        if (!self || !self->noScannedStateController_) return;
        self->noScannedStateController_->temp_assignWithCollection(self->getCollection());
        self->noScannedStateController_->temp_assignWithRadialController(self->outlets_.mRadialController);
      },
      Qt::QueuedConnection);
}

void CSTreeController::placeExtraToolPanel() {
  std::weak_ptr<CSTreeController> weakSelf = shared_from_this();
  extraToolPanel_ = new ExtraToolsPanelPresenter(
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->showOptimizationTools();
      },
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->openContactUsWindow();
      },
      this);
  if (QWidget* container = outlets_.supportBtnsContainer) extraToolPanel_->addTo(*container);
}

void CSTreeController::observeModel() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QStringLiteral("HLUpdateProgressNotification"),
                     [this](const Notification& note) { updateProgress(note.object.toLongLong()); });
  center.addObserver(this, QStringLiteral("FinishWalkingVolume"), [this](const Notification&) { walkfinished(); });
  center.addObserver(this, QStringLiteral("WalkingVolumeCanceled"), [this](const Notification&) { walkcanceled(); });
  center.addObserver(this, QStringLiteral("applicationWillTerminate"),
                     [this](const Notification&) { SaveBeforeTerminate(); });
}

void CSTreeController::initPrefParameters() {
  // The casts give the two different list types a common base, which the braced list needs. The
  // default folders are used only when the preferences yield none, and a missing list is skipped.
  for (FolderItemsController* list : {static_cast<FolderItemsController*>(outlets_.mFFoldersController.get()),
                                      static_cast<FolderItemsController*>(outlets_.mRecentsController.get())}) {
    if (list && !list->initFromPreferences()) list->initFolderListByDefault();
  }
}

void CSTreeController::fillVolumesTable(bool makeVisible) {
  const auto& sidebar = outlets_.mVolsController;
  if (!sidebar || !dirwalker_) return;
  // Noted before the rows are reset, because the selection has to be restored by path once the new
  // rows are loaded.
  const QByteArray selected = sidebar->getSelectedVolume();
  sidebar->resetVolumesArray();
  sidebar->setVolumesArray(dirwalker_->getVolumesInfo(), false);
  sidebar->addFFolders(outlets_.mFFoldersController ? outlets_.mFFoldersController->getFoldersArray()
                                                    : FolderItemsController::FolderArray(),
                       outlets_.mRecentsController ? outlets_.mRecentsController->getFoldersArray()
                                                   : FolderItemsController::FolderArray());
  sidebar->reloadData(false);
  sidebar->selectVolumeByNameOrAny(selected);
  // Only the first fill asks for this; later refills must not scroll the sidebar away from where
  // the user left it.
  if (makeVisible) sidebar->makeSelectedVolumeVisible();
}

void CSTreeController::simpleUpdateVolumesInfo() {
  if (!dirwalker_) return;
  const bool listed = dirwalker_->updateVolumesInfo();
  // The sizes are passed on first, so that this happens even when listed is already true; the
  // other way round, || would skip the call.
  if (passVolumeSizesToScannedTrees() || listed) afterVolumesChanged();
}

bool CSTreeController::passVolumeSizesToScannedTrees() {
  bool changed = false;
  // The call stands left of || so that each volume is served: with three volumes and a change in
  // the first, "changed || ..." would leave the second and third with old sizes.
  for (const auto& volume : dirwalker_->getVolumesInfo()) changed = volume->passSizesToScannedRoot() || changed;
  return changed;
}

void CSTreeController::afterVolumesChanged() {
  fillVolumesTable(false);
  // Read after the refill, which sets the rows and the selection anew.
  if (auto item = selectedItem(); item && noScannedStateController_) {
    noScannedStateController_->refreshItemInfoWithTopLevelItem(item);
  }
  if (outlets_.mRadialController) outlets_.mRadialController->updateRadialView();
}

void CSTreeController::periodicUpdateVolumesInfo() {
  // Started again before the early return, so a read that is still running does not end the cycle.
  // While one hangs, each tick stops at the running flag and no further threads pile up.
  volumeRefreshTimer_.start(delays_.volumeRefreshMs);
  if (!dirwalker_ || volumeRefreshRunning_) return;
  // Copied out as plain bytes, so the worker thread never touches the model's volume objects.
  std::vector<QByteArray> paths;
  for (const auto& volume : dirwalker_->getVolumesInfo()) paths.push_back(volume->getPathBytes());
  volumeRefreshRunning_ = true;
  // An unreachable network share must not freeze the window: the file
  // systems are read on a thread of their own and applied back here.
  QPointer<CSTreeController> self(this);
  // The reader is copied as well, so the thread can finish after the controller is gone. The
  // thread only carries self along; it is tested on the main thread.
  std::thread([self, paths = std::move(paths), read = volumeReader_] {
    auto answers = read(paths);
    MainThread::dispatchAsync([self, answers = std::move(answers)] {
      if (!self) return;
      self->volumeRefreshRunning_ = false;
      self->applyVolumeSizes(answers);
      // The request is cleared before the new round begins. Five requests during one read thus
      // lead to one more read, not five.
      if (std::exchange(self->volumeRefreshAgain_, false)) self->periodicUpdateVolumesInfo();
    });
  }).detach();
}

// A running read may have passed a volume before the change that prompted this call, so the
// request is remembered for another round, whereas a timer tick in the same situation is simply
// dropped.
void CSTreeController::refreshVolumeSizesNow() {
  if (volumeRefreshRunning_) {
    volumeRefreshAgain_ = true;
    return;
  }
  periodicUpdateVolumesInfo();
}

void CSTreeController::applyVolumeSizes(const VolumeSizesReader::Answers& answers) {
  if (!dirwalker_) return;
  const bool listed = dirwalker_->updateVolumesInfo(answers);
  if (passVolumeSizesToScannedTrees() || listed) afterVolumesChanged();
}

void CSTreeController::mountedVolumesChanged(const QByteArray& mountPoint, bool mounted) {
  if (mounted) {
    didMountVolume(mountPoint);
  } else {
    didUnmountVolume(mountPoint);
  }
}

void CSTreeController::didMountVolume(const QByteArray& path) {
  if (path.isEmpty() || !dirwalker_) return;
  // A refresh may have listed it already.
  if (dirwalker_->getVolumeItemWithPath(path)) return;
  if (!dirwalker_->addVolumeAtPath(path)) return;
  fillVolumesTable(false);
}

namespace {

// Whether `path` is the mount point or lies below it.
bool liesOnMount(const QByteArray& path, const QByteArray& mountPoint) {
  return PathBytes::isSameOrInside(path, mountPoint);
}

}  // namespace

// Ends the scan, then tells the diagram, then removes the volume from the model, and only then
// touches the sidebar. Without a sidebar the first three steps still happen. The selection is
// noted at the start, so that removing some other volume leaves it in place.
void CSTreeController::didUnmountVolume(const QByteArray& path) {
  if (path.isEmpty() || !dirwalker_) return;
  const auto& sidebar = outlets_.mVolsController;
  const QByteArray selected = sidebar ? sidebar->getSelectedVolume() : QByteArray();
  // A scan on the volume or anywhere below its mount point ends with it.
  if (const auto& scanned = dirwalker_->startPath(); scanned && liesOnMount(*scanned, path)) stopAction();
  if (outlets_.mRadialController) outlets_.mRadialController->volumeWasRemoved(path);
  dirwalker_->removeVolFromList(path);
  if (!sidebar) return;
  sidebar->volumesCountChanged(false, path, nullptr);
  sidebar->selectVolumeByNameOrAny(selected);
}

// Needs awakeFromNib() to have run, as that creates stateSaverManager_. The diagram's root is the
// restored top-level item if there is one, else the restored folder wrapped as a root, else the
// selected item itself.
void CSTreeController::didSelectionChange(const std::shared_ptr<TopLevelItem>& item) {
  if (!item) return;
  if (scanningStateObserver_) scanningStateObserver_->setSelectedVolumePath(item->getPathBytes());
  const StateSaverManager::RestoredRoot restored = stateSaverManager_->restoreRootForTopLevelItem(item);
  std::shared_ptr<VolumeFolderProtocol> root = restored.topLevelItem;
  if (!root) root = ScannedFolderRoot::make(static_cast<FolderSystemItem*>(restored.folder.get()));
  setRootForRadial(root ? root : item, item);
  showUnreadFoldersOfShownEntry();
}

void CSTreeController::setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& root,
                                        const std::shared_ptr<TopLevelItem>& item) {
  if (noScannedStateController_) noScannedStateController_->refreshItemInfoWithTopLevelItem(item);
  if (outlets_.mRadialController) outlets_.mRadialController->setRoot(root, true, true);
  // Must follow setRoot(), because updateContent() takes the item to show from the diagram's
  // current root.
  updateContent();
}

// Changes the root within the diagram and its lists only; unlike the overload with an item, it
// leaves the right pane's item information and content alone.
void CSTreeController::setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& root) {
  if (!outlets_.mRadialController) return;
  outlets_.mRadialController->setRoot(root, true, true);
  outlets_.mRadialController->applyRootForLists();
}

void CSTreeController::updateContent() {
  if (!noScannedStateController_) return;
  // The pane is put into its container on the first update that finds it outside; later ones only
  // change its item.
  if (!noScannedStateController_->isInContainer()) noScannedStateController_->addToContainer(outlets_.contentContainer);
  if (outlets_.mRadialController) noScannedStateController_->updateWithItem(outlets_.mRadialController->rootItem(), false);
}

void CSTreeController::observableBooleanValueChanged(ObservableBoolean& sender) {
  // Compared by address: a change reported by an observable other than the current model's
  // scanning flag is ignored.
  if (!dirwalker_ || dirwalker_->isScanning().get() != &sender) return;
  if (auto collection = getCollection()) collection->updateState();
}

std::shared_ptr<TopLevelItem> CSTreeController::selectedItem() const {
  return outlets_.mVolsController ? outlets_.mVolsController->getObjectForSelectedRow() : nullptr;
}

QByteArray CSTreeController::selectedPath() const {
  // The home path stands in only when there is no sidebar to ask.
  return outlets_.mVolsController ? outlets_.mVolsController->getSelectedVolume() : homePath_;
}

std::shared_ptr<DiagramRightPane> CSTreeController::noScannedStateController() {
  // Gives null both when no pane is set and when the pane is not a DiagramRightPane, so callers
  // have to test the result.
  return std::dynamic_pointer_cast<DiagramRightPane>(noScannedStateController_);
}

void CSTreeController::makeNotScannedViewActive() {
  if (noScannedStateController_) noScannedStateController_->makeActive();
}

int CSTreeController::scanningStateObserverState() const {
  // Also 0 while there is no observer, as before awakeFromNib(), so 0 alone does not prove that
  // one exists.
  return scanningStateObserver_ ? static_cast<int>(scanningStateObserver_->state()) : 0;
}
