#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/DiagramTreeController.h"
#include "diagram/FavoriteControllerProtocol.h"
#include "foundation/ObservableBoolean.h"
#include "lists/OutlineListConrtollerDelegate.h"
#include "mounts/MountWatcher.h"
#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"
#include "scan/MadeOnDisk.h"
#include "scan/VolumeSizesReader.h"
#include "selected/FilesDraggableViewDelegate.h"
#include "shell/ElidedLabel.h"
#include "shell/QuickLookController.h"
#include "shell/ScanCommandsReceiver.h"
#include "windows/ExtraToolsPanelPresenter.h"

class CModel;
class DiagramCollection;
class FFoldersController;
class FileSystemItem;
class FolderItemsController;
class FolderSystemItem;
class MainRightPane;
class PMProgressIndicator;
class QMProgressIndicator;
class RadialController;
class RadialView;
class RecentsController;
class ScanAccessAlerts;
class ScanningStateObserver;
class StateSaverManager;
class TopLevelItem;
class VolumeFolderProtocol;
class VolumesTableController;
class VolumesTableOwner;
class ZVAlert;
class DiagramStateStore;
class ZVAboutWC;

// The main window's controller: ties the volumes sidebar, the radial diagram,
// the right pane and the Selected list together, keeps the volume list
// fresh, starts and stops scans, follows their progress and finishes them,
// answers the window's commands and brings every tree and list up to date
// after file operations. Main thread only.
//
// Every start of a scan ends in performStartAction(), which scans the
// sidebar's selected entry.
class CSTreeController : public QuickLookController,
                         public std::enable_shared_from_this<CSTreeController>,
                         public DiagramTreeController,
                         public FavoriteControllerProtocol,
                         public ScanCommandsReceiver,
                         public ObservableBooleanListener,
                         public MountWatcherListener,
                         public OutlineListConrtollerDelegate,
                         public FilesDraggableViewDelegate {
  Q_OBJECT

 public:
  // Scheduled work and the model's notifications are timed by these
  // (the design's values unless a test sets others).
  struct Delays {
    int firstVolumeRefreshMs = 20000;
    int volumeRefreshMs = 10000;
    int firstProgressMs = 20;
    int finishTickMs = 100;
    int rightPaneThrottleMs = 200;
    // The diagram grows with the scan at most this often, however often
    // progress comes, so that what the window draws stays a small, steady
    // share of the time whatever the machine's load.
    int radialGrowthMs = 250;
  };
  // Reads the volumes for a refresh, off the main thread, within a bound.
  using VolumeReader = std::function<VolumeSizesReader::Answers(const std::vector<QByteArray>& paths)>;
  // Asks whether to remove a folder that no longer exists from the lists;
  // true for "Yes".
  using CannotScanAlert = std::function<bool(const QByteArray& path)>;
  // Tells the user that the folder a scan started from could not be read.
  using CannotReadAlert = std::function<void(const QByteArray& path)>;
  // Tells the user that the volume a scan would start from does not answer.
  using NotAnsweringAlert = std::function<void(const QByteArray& path)>;
  // Tells the user that the settings file could not be saved, and why.
  using SettingsNotSavedAlert = std::function<void(const QString& file, const QString& reason)>;
  // Asks the user for a folder to scan; a null array when cancelled.
  using FolderPanel = std::function<QByteArray()>;
  // What the window's commands open; each may be left empty.
  struct Windows {
    std::function<void()> showPreferences;
    std::function<void()> showPreferencesFullDiskAccess;
    // Builds an About window whose "Contact us" runs the block given.
    std::function<std::unique_ptr<ZVAboutWC>(std::function<void()> contactUs)> makeAbout;
    std::function<void()> openContactUs;
    std::function<void()> showOptimizationTools;
    std::function<void()> openNews;
  };

  static constexpr int kProgressMaximum = 1000;
  static constexpr const char* kFinishSound = "Submarine";

  // Made through create(): the controller hands weak references of itself
  // to its neighbours.
  static std::shared_ptr<CSTreeController> create(QByteArray homePath);
  ~CSTreeController() override;

  // --- Outlets, set before awakeFromNib() ---
  struct Outlets {
    QPointer<RadialView> resultsRadialView;
    std::shared_ptr<VolumesTableController> mVolsController;
    std::shared_ptr<FFoldersController> mFFoldersController;
    std::shared_ptr<RecentsController> mRecentsController;
    std::shared_ptr<RadialController> mRadialController;
    QPointer<PMProgressIndicator> dockProgress;
    QPointer<ElidedLabel> mStatus;
    QPointer<QMProgressIndicator> pVertelka;
    QPointer<QWidget> mainWindow;
    QPointer<QWidget> contentContainer;
    // Where the extra-tools strip goes.
    QPointer<QWidget> supportBtnsContainer;
  };
  Outlets& outlets() { return outlets_; }
  void setCollection(std::weak_ptr<DiagramCollection> collection) { mCollection_ = std::move(collection); }
  void setRightPane(std::shared_ptr<MainRightPane> pane) { noScannedStateController_ = std::move(pane); }
  void setAccessAlerts(std::shared_ptr<ScanAccessAlerts> alerts) { accessAlerts_ = std::move(alerts); }
  Windows& windows() { return windows_; }
  void setDelays(const Delays& delays);
  void setVolumeReader(VolumeReader reader) { volumeReader_ = std::move(reader); }
  void setCannotScanAlert(CannotScanAlert alert) { cannotScanAlert_ = std::move(alert); }
  void setCannotReadAlert(CannotReadAlert alert) { cannotReadAlert_ = std::move(alert); }
  void setNotAnsweringAlert(NotAnsweringAlert alert) { notAnsweringAlert_ = std::move(alert); }
  void setSettingsNotSavedAlert(SettingsNotSavedAlert alert) { settingsNotSavedAlert_ = std::move(alert); }
  void setFolderPanel(FolderPanel panel) { folderPanel_ = std::move(panel); }
  // The scanner model; tests give one with fixture volumes before waking.
  void setDirwalker(std::unique_ptr<CModel> model);
  // Whether waking starts following the mount table (tests call
  // didMountVolume() and didUnmountVolume() themselves).
  void setWatchesMounts(bool watches);

  // --- Set-up and volumes ---
  void awakeFromNib();
  CModel* dirwalker() const { return dirwalker_.get(); }
  const std::shared_ptr<ScanningStateObserver>& scanningStateObserver() const { return scanningStateObserver_; }
  const std::shared_ptr<StateSaverManager>& stateSaverManager() const { return stateSaverManager_; }
  void initPrefParameters();
  void fillVolumesTable(bool makeVisible);
  // Re-reads the volumes' sizes now; refills the sidebar when any changed.
  void simpleUpdateVolumesInfo();
  // The refresh every 10 s: the sizes are read off the main thread and
  // applied when they come back.
  void periodicUpdateVolumesInfo();
  // The same refresh at once, after the application itself changed what a
  // disk holds (a copy, a move, the Trash); one running already is
  // followed by another.
  void refreshVolumeSizesNow();
  bool isVolumeRefreshRunning() const { return volumeRefreshRunning_; }
  void didMountVolume(const QByteArray& path);
  void didUnmountVolume(const QByteArray& path);
  void mountedVolumesChanged(const QByteArray& mountPoint, bool mounted) override;
  void didSelectionChange(const std::shared_ptr<TopLevelItem>& item);
  void setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& root, const std::shared_ptr<TopLevelItem>& item);
  void setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& root);
  void updateContent();
  void observableBooleanValueChanged(ObservableBoolean& sender) override;

  // --- Scan driving ---
  void startAction() override;
  void stopAction() override;
  void performStartAction();
  void toggleStartStopScan();
  void leftPanelScanSelectedItem();
  void startScanRootVolume() override;
  void startScanHomeFolder() override;
  void startSoftScanHomeFolder(bool soft) override;
  // The same two as the diagram names them.
  void startHomeFolder() override { startScanHomeFolder(); }
  void softStartHomeFolder(bool soft) override { startSoftScanHomeFolder(soft); }
  void startScanFolder(const QByteArray& path) override;
  void switch2BiggestTable() override;
  // The diagram copies its pointed item's path (or its root's).
  void copy() override;
  std::optional<QByteArray> getProcessingVol() const override;
  int nposition() const { return nposition_; }
  int64_t nvoloc() const { return nvoloc_; }
  bool isFinishing() const { return finalizeTimer_.isActive(); }
  void updateProgress(int64_t countedBytes);
  void walkfinished();
  void walkcanceled();
  bool showSomeFoldersWereNotScannedAlertForItem(FolderSystemItem* item);
  // "Cannot scan the folder": "Yes" (the first button) removes the folder
  // from the lists.
  static std::shared_ptr<ZVAlert> cannotScanTheFolderAlert(const QByteArray& path);
  // "Cannot scan the folder" for a folder that could not be read, with one
  // button.
  static std::shared_ptr<ZVAlert> cannotReadTheFolderAlert(const QByteArray& path);
  // "The settings cannot be saved", naming the file and the reason.
  static std::shared_ptr<ZVAlert> settingsNotSavedAlert(const QString& file, const QString& reason);
  void showGrantFullDiskAccess();

  // --- Commands ---
  void actionScanFolder();
  void doScanFolder(const QByteArray& path) override;
  void doScanFolder(const QByteArray& path, bool start);
  void addFoldersAndScanFirst(const std::vector<QByteArray>& paths) override;
  // Folders dropped on the main window: scanned, the first shown.
  void filesDraggableView(FilesDraggableView& view, const QList<QUrl>& folders) override;
  void actionRemoveFolder();
  void actionAddToFavorites();
  void revealVolumeInFinder();
  void getVolumeInformation();
  void openQuickLook();
  // Raises the About window on screen, else builds a new one and shows it.
  void showAboutScreen();
  ZVAboutWC* aboutWindow() const { return aboutWindow_.get(); }
  ExtraToolsPanelPresenter* extraToolPanel() const { return extraToolPanel_; }
  void openContactUsWindow();
  void showOptimizationTools();
  void openNewsWindow();
  void showPreferences();
  void SaveBeforeTerminate() { SavePrefParameters(); }
  void SavePrefParameters();

  // Which command a menu item stands for, for validation.
  enum class Command {
    scanFolder,
    toggleStartStopScan,
    removeFolder,
    scanSelectedItem,
    addToFavorites
  };
  // Whether the command's item is enabled; sets its title and visibility.
  bool validateMenuItem(Command command, QAction* item);

  // --- Services for the rest of the application ---
  std::shared_ptr<DiagramCollection> getCollection() override { return mCollection_.lock(); }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override;
  int scanningStateObserverState() const override;
  void selectVolumeByName(const QByteArray& path) override;
  void moveFocusToMenu() override;
  // A folder column opens a folder that could not be read: the alert about
  // unscanned folders.
  bool outlineListConrtollerWantsToShowGrantAccessDialogueFor(OutlineListConrtoller& column,
                                                              FolderSystemItem* folder) override;
  // The keyboard focus goes to the right pane.
  void makeNotScannedViewActive();
  bool isFolderAtPathInFavorite(const QByteArray& path) const override;
  void addToFavoriteFolderWithPath(const QByteArray& path) override;
  void removeFolderFromFavoriteWithPath(const QByteArray& path);
  // The same for a tree item, as the context menus ask (null: the empty path).
  bool isFolderItemFavorite(const FileSystemItem* item) const;
  void addFolderToFavorites(const FileSystemItem* item);
  void removeFolderFromFavorites(const FileSystemItem* item);
  // The same for the diagram's context menu.
  bool isFolderItemFavorite(const FolderSystemItem& folder) const override;
  void addFolderToFavorites(const FolderSystemItem& folder) override;
  void removeFolderFromFavorites(const FolderSystemItem& folder) override;
  std::shared_ptr<FavoriteControllerProtocol> favoritesController() override { return shared_from_this(); }
  bool isSelectedRecentFolder() const;
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) override;
  void treesDidSettleAfterCutAnimation() override;
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                                   std::vector<ItemRef>& resItems) override;
  void updateAddedItemsToCollection(const QList<QByteArray>& paths) override;
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths) override;
  // Every tree the window holds takes in what an operation made beside its
  // items; true when one changed.
  bool recordMadeOnDisk(const MadeOnDisk& made);

 private:
  explicit CSTreeController(QByteArray homePath);

  // The extra-tools strip in its container, its buttons reaching this
  // controller's commands.
  void placeExtraToolPanel();

  // Scan driving.
  void initstart();
  void initSizeCaptions(const QByteArray& path);
  void updateProgressDelay();
  // Lets the diagram grow with the scan at its next due time, once.
  void scheduleRadialGrowth();
  void growRadialDuringScan();
  void updateSummeryControllerResultInfo();
  void ProgressFinalizeTimer();
  void walkEnd(bool finished);
  void BBScanedNotify() { SavePrefParameters(); }
  void showCannotScanAlert(const QByteArray& path);
  void showCannotReadAlert(const QByteArray& path);
  void showNotAnsweringAlert(const QByteArray& path);
  // Tells the first failed save of the session's lists.
  void showSettingsNotSavedAlert();
  bool showAccessAlertForItem(FolderSystemItem* item);
  bool showEndOfScanAccessAlert();
  void markSidebarRow(FolderSystemItem* root, int state, int unreadFolders = 0);
  // Beside the bar, while no walk runs: how many folders of the entry the
  // sidebar shows could not be read, or nothing.
  void showUnreadFoldersOfShownEntry();
  // After items left the tree: the shown entry counts the folders it could
  // not read that are still in its tree.
  void recountUnreadFolders();

  // Folder lists.
  FolderItemsController* listHolding(const QByteArray& path) const;
  // Saves the list; the first save of the session that fails is told.
  void saveList(FolderItemsController* list);
  std::shared_ptr<TopLevelItem> selectedItem() const;
  QByteArray selectedPath() const;
  // Every volume's tree, then the recent and the favourite lists.
  void tellEveryTree(const std::function<void(TopLevelItem&)>& volume,
                     const std::function<void(FolderItemsController&)>& list);
  void applyVolumeSizes(const VolumeSizesReader::Answers& answers);
  // Every scanned volume's tree takes its volume's sizes as last read; true
  // when one changed.
  bool passVolumeSizesToScannedTrees();
  void afterVolumesChanged();
  void observeModel();

  QByteArray homePath_;
  Outlets outlets_;
  std::unique_ptr<CModel> dirwalker_;
  // What the sidebar asks of this controller; the sidebar holds it weakly.
  std::shared_ptr<VolumesTableOwner> sidebarLink_;
  std::weak_ptr<DiagramCollection> mCollection_;
  std::shared_ptr<MainRightPane> noScannedStateController_;
  std::shared_ptr<ScanAccessAlerts> accessAlerts_;
  std::shared_ptr<ScanningStateObserver> scanningStateObserver_;
  std::shared_ptr<StateSaverManager> stateSaverManager_;
  std::shared_ptr<DiagramStateStore> diagramStateStore_;
  std::unique_ptr<MountWatcher> mountWatcher_;
  Windows windows_;
  Delays delays_;
  VolumeReader volumeReader_;
  CannotScanAlert cannotScanAlert_;
  CannotReadAlert cannotReadAlert_;
  NotAnsweringAlert notAnsweringAlert_;
  SettingsNotSavedAlert settingsNotSavedAlert_;
  bool settingsNotSavedTold_ = false;
  FolderPanel folderPanel_;

  int nposition_ = 0;
  int64_t nvoloc_ = 0;
  int64_t mdProgress_ = 0;
  std::optional<QDateTime> lastGeneralInfoUpdateDate_;
  // The walk whose end was handled; a second end of the same walk is dropped.
  bool walkEnded_ = true;
  bool volumeRefreshRunning_ = false;
  // A refresh was asked for while one ran: it runs once that one is done.
  bool volumeRefreshAgain_ = false;
  bool watchesMounts_ = true;
  // Walks stopped whose cancellation has not arrived yet, oldest first, and
  // the walk under way; a cancellation for a walk closed already is dropped.
  std::deque<uint64_t> awaitedCancels_;
  uint64_t currentWalk_ = 0;
  QTimer progressDelayTimer_;
  QTimer radialGrowthTimer_;
  QElapsedTimer sinceRadialGrowth_;
  QTimer finalizeTimer_;
  QTimer volumeRefreshTimer_;
  std::unique_ptr<ZVAboutWC> aboutWindow_;
  QPointer<ExtraToolsPanelPresenter> extraToolPanel_;
};
