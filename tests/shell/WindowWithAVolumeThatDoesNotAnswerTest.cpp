#include <gtest/gtest.h>

#include <QDBusConnection>
#include <algorithm>
#include <chrono>
#include <memory>

#include "EventLoop.h"
#include "FuseDrivePair.h"
#include "PrivateMountNamespace.h"
#include "StoppedFuseDaemon.h"
#include "desktop/DistributedNotificationCenter.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "scan/CModel.h"
#include "scan/VolumeItem.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"

namespace {

// How long the volumes are waited for: room for a live FUSE daemon on a
// busy machine; a stopped one never answers.
constexpr std::chrono::milliseconds kAnswerTimeout{1500};

// The whole main window over two FUSE drives, in a mount namespace of the
// run's own, remembering the other drive as the one shown.
struct WindowOverTwoDrives : FuseDrivePair {
  DistributedNotificationCenter center{QDBusConnection(QStringLiteral("not-connected"))};
  StartScanningInLaunchedAppManager manager{center, [](double, std::function<void()>) {}};
  std::unique_ptr<MainNib> nib;
  QList<QByteArray> refused;

  QByteArray pathOf(const ScratchMount& drive) const { return QByteArray::fromStdString(drive.path()); }

  // Builds, wakes and shows the window, its volumes asked within the
  // test's limit and refreshed only when the test says.
  void open() {
    auto defaults = std::make_shared<MemoryUserDefaults>();
    defaults->setValue(QStringLiteral("cachedSelectedVolumeName"), QString::fromUtf8(pathOf(other)));
    UserDefaults::setStandard(defaults);
    nib = std::make_unique<MainNib>(manager, [](double, std::function<void()>) {});
    CSTreeController& controller = *nib->treeController();
    auto model = std::make_unique<CModel>();
    model->setVolumeSources({SystemRoots(), FolderFileSystem::ofFolder, kAnswerTimeout});
    controller.setDirwalker(std::move(model));
    controller.setVolumeReader(
        [](const std::vector<QByteArray>& paths) { return VolumeSizesReader(VolumeReading::ofMountPoint, kAnswerTimeout).readAll(paths); });
    CSTreeController::Delays delays;
    delays.firstVolumeRefreshMs = 60 * 60 * 1000;
    delays.volumeRefreshMs = 60 * 60 * 1000;
    controller.setDelays(delays);
    controller.setNotAnsweringAlert([this](const QByteArray& path) { refused << path; });
    nib->awake();
    nib->delegate().applicationWillFinishLaunching();
    nib->window().show();
    processEventsUntil([&] { return nib->window().isVisible(); }, 2000);
  }
  // The timed refresh, to its end.
  bool refresh() {
    CSTreeController& controller = *nib->treeController();
    controller.periodicUpdateVolumesInfo();
    return processEventsUntil([&] { return !controller.isVolumeRefreshRunning(); }, 60000);
  }

  std::shared_ptr<VolumeItem> volumeOf(const ScratchMount& drive) const {
    return nib->treeController()->dirwalker()->getVolumeItemWithPath(pathOf(drive));
  }
  VolumeItemCellView* rowOf(const ScratchMount& drive) const {
    VolumesTableController& sidebar = *nib->volumesController();
    for (int row = 0; row < sidebar.getTableView()->rowCount(); ++row) {
      const auto item = sidebar.getItemByRow(row);
      if (item && item->getPathBytes() == pathOf(drive)) {
        return dynamic_cast<VolumeItemCellView*>(sidebar.getTableView()->cellWidget(row, 0));
      }
    }
    return nullptr;
  }
  bool rowSaysNotAnswering(const ScratchMount& drive) const {
    const VolumeItemCellView* row = rowOf(drive);
    return row && !row->stateLabel()->isHidden() &&
           row->stateLabel()->stringValue() == NoScannedVolumeViewControllerLocalizable::notAnswering();
  }
  QStringList overviewRowNames() const {
    QStringList names;
    for (const ItemParameter& row : nib->rightPane()->overviewPanel()->rows()) names << row.name;
    return names;
  }
  bool overviewSaysNotAnswering() const {
    const QList<ItemParameter>& rows = nib->rightPane()->overviewPanel()->rows();
    return std::any_of(rows.begin(), rows.end(), [](const ItemParameter& row) {
      return row.value == NoScannedVolumeViewControllerLocalizable::notAnswering();
    });
  }
};

// The window opens, refreshes and answers the scan button while a volume's
// FUSE daemon is stopped, saying which volume does not answer; the volume
// comes back once its daemon answers again.
TEST(WindowWithAVolumeThatDoesNotAnswer, HoldsUpNothingAndSaysSo) {
  if (!PrivateMountNamespace::isThisProcessIn()) return PrivateMountNamespace::runCurrentTest();
  WindowOverTwoDrives window;
  if (!window.mounted()) GTEST_SKIP() << window.live.why();
  StoppedFuseDaemon stopped(window.other);
  ASSERT_TRUE(stopped.isStopped());

  ASSERT_TRUE(stopped.returnsWhileStopped([&] { window.open(); })) << "the window waited for the stopped daemon";
  ASSERT_TRUE(window.nib->window().isVisible());
  ASSERT_TRUE(window.volumeOf(window.live) && window.volumeOf(window.other));
  EXPECT_TRUE(window.volumeOf(window.live)->isAnswering());
  EXPECT_GT(window.volumeOf(window.live)->getsize(), 0);
  EXPECT_FALSE(window.rowSaysNotAnswering(window.live));
  EXPECT_TRUE(window.rowSaysNotAnswering(window.other));
  EXPECT_EQ(window.nib->volumesController()->getSelectedVolume(), window.pathOf(window.other));
  EXPECT_TRUE(window.overviewSaysNotAnswering()) << window.overviewRowNames().join(u' ').toStdString();

  ASSERT_TRUE(stopped.returnsWhileStopped([&] { EXPECT_TRUE(window.refresh()); }))
      << "the refresh waited for the stopped daemon";
  EXPECT_TRUE(window.volumeOf(window.live)->isAnswering());
  EXPECT_TRUE(window.rowSaysNotAnswering(window.other));

  ASSERT_TRUE(stopped.returnsWhileStopped([&] { window.nib->treeController()->performStartAction(); }))
      << "the scan button waited for the stopped daemon";
  EXPECT_EQ(window.refused, QList<QByteArray>{window.pathOf(window.other)});
  EXPECT_FALSE(window.nib->treeController()->isProcessing());

  // Once the daemon answers (and the read still waiting on it has come
  // back), a refresh shows the volume again, in the row and the overview.
  stopped.resume();
  EXPECT_TRUE(
      processEventsUntil([&] { return window.refresh() && window.volumeOf(window.other)->isAnswering(); }, 60000));
  EXPECT_FALSE(window.rowSaysNotAnswering(window.other));
  EXPECT_FALSE(window.overviewSaysNotAnswering());
  EXPECT_TRUE(window.overviewRowNames().contains(NoScannedVolumeViewControllerLocalizable::capacityPrameterName()));
}

}  // namespace
