/*
 * Gives tests a working main window controller whose surroundings they can set and observe. The
 * sounds, the progress bar and the Selected list are replaced by classes that record what the
 * controller does to them. The scanner model and the volume refresh both ask for sizes through
 * sources(), so changing one field changes what both see. Set-up order matters: files, mount table
 * and defaults come before the sidebar, and outlets, readers and the model come before the
 * controller wakes. Teardown runs the event loop until walks and refreshes have ended, because
 * their callbacks use the fixture.
 */
#pragma once

#include <sys/stat.h>
#include <QLabel>
#include <QSignalSpy>
#include <chrono>
#include <map>

#include "EventLoop.h"
#include "SystemFixture.h"
#include "TempDir.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/QMProgressIndicator.h"
#include "desktop/SystemSoundPlayer.h"
#include "diagram/DiagramCollection.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "foundation/RateDialog.h"
#include "scan/CModel.h"
#include "scan/FFoldersController.h"
#include "scan/RecentsController.h"
#include "scan/TopLevelItem.h"
#include "settings/UserDefaults.h"
#include "shell/CSTreeController.h"
#include "shell/ElidedLabel.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"

class RecordedSounds : public SystemSoundPlayer {
 public:
  // Names in the order they were played, so a test can check the count as well as the sound.
  QStringList played;
  void playSystemSound(const QString& name) override { played << name; }
};

// The scan bar, remembering every value it is given (an indeterminate bar
// shows none of them).
class RecordingProgress : public PMProgressIndicator {
 public:
  QList<int> given;
  // Values given while the bar was hidden, as when no walk runs.
  int givenWhileHidden = 0;
  void setDoubleValue(double value) override {
    // Fractions are cut off before recording, so tests compare whole numbers. The value is noted
    // before the base class handles it.
    given << static_cast<int>(value);
    if (isHidden()) ++givenWhileHidden;
    PMProgressIndicator::setDoubleValue(value);
  }
};

// A Selected list that only answers whether its review sheet is open.
class ReviewState : public DiagramCollection {
 public:
  bool reviewOpen = false;
  // Counts the calls and does nothing else; the base class's update is not run.
  int stateUpdates = 0;
  bool isReviewWindowVisible() const override { return reviewOpen; }
  void updateState() override { ++stateUpdates; }
  void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener>) override {}
};

// The main window controller with a real sidebar, diagram controller and
// scanner model over a fixture machine: one listed volume "vol" whose file
// system the test sizes, a home folder that is the only favourite, and
// folders to scan, all in a temporary folder.
struct TreeControllerFixture {
  static constexpr int64_t MB = 1024 * 1024;

  // Declared first because the fixture and the paths below are made from it; it is also destroyed
  // last, after everything that uses its files.
  TempDir dir;
  SystemFixture fixture{dir};
  QByteArray volumePath = QByteArray::fromStdString(dir.file("vol"));
  QByteArray homePath = QByteArray::fromStdString(dir.file("home"));
  // Capacity comes first and free space second, so the volume starts with 100 - 50 = 50 MB used.
  FolderFileSystem volumeFileSystem{100 * MB, 50 * MB, 1000};
  // File systems of volumes a test mounts later.
  std::map<QByteArray, FolderFileSystem> otherFileSystems;
  std::shared_ptr<MemoryUserDefaults> defaults = std::make_shared<MemoryUserDefaults>();
  std::shared_ptr<RecordedSounds> sounds = std::make_shared<RecordedSounds>();
  std::shared_ptr<ReviewState> collection = std::make_shared<ReviewState>();

  // The widgets are declared before the controllers that are given their addresses, so the fixture
  // lets go of its controllers first when it is destroyed.
  QWidget window;
  VolumesTableView table;
  RadialView view;
  RecordingProgress progress;
  ElidedLabel status;
  QMProgressIndicator spinner;
  std::shared_ptr<VolumesTableController> sidebar;
  std::shared_ptr<FFoldersController> favourites;
  std::shared_ptr<RecentsController> recents = std::make_shared<RecentsController>();
  std::shared_ptr<RadialController> radial = std::make_shared<RadialController>();
  std::shared_ptr<CSTreeController> controller;
  QStringList alertedPaths;
  bool answerAlertWithYes = false;

  TreeControllerFixture() {
    dir.writeFile("vol/a/one.bin", 64 * 1024);
    dir.writeFile("vol/b/two.bin", 128 * 1024);
    dir.writeFile("home/notes.txt", 4096);
    dir.writeFile("folders/first/x.bin", 8192);
    dir.writeFile("folders/second/y.bin", 8192);
    dir.writeFile("folders/third/z.bin", 8192);
    fixture.setMountTable("1 0 8:1 / " + volumePath.toStdString() + " rw - ext4 /dev/sda1 rw\n");

    // Installed before any controller is made, so that they load and save their lists here and not
    // in a user's real settings.
    UserDefaults::setStandard(defaults);
    // Values cached by an earlier test in the same process, such as a suppressed alert, would
    // otherwise carry over.
    RateDialog::resetCachedValuesForTesting();
    defaults->setValue(QStringLiteral("FFolders"), QStringList{QString::fromUtf8(homePath)});
    SystemSoundPlayer::setShared(sounds);

    table.setSlideDurationMs(0);
    view.resize(400, 400);
    // With a range of 0 to 1000, the 500 that the scan tests look for is the middle of the bar.
    progress.setMinValue(0);
    progress.setMaxValue(1000);
    sidebar = std::make_shared<VolumesTableController>(&table, homePath);
    sidebar->awakeFromNib();
    favourites = std::make_shared<FFoldersController>(
        FFoldersController::StandardFolders{QString::fromUtf8(homePath), QString(), QString()});
    sidebar->setFFoldersController(favourites);
    sidebar->setRecentsController(recents);

    controller = CSTreeController::create(homePath);
    CSTreeController::Outlets& outlets = controller->outlets();
    outlets.resultsRadialView = &view;
    outlets.mVolsController = sidebar;
    outlets.mFFoldersController = favourites;
    outlets.mRecentsController = recents;
    outlets.mRadialController = radial;
    outlets.dockProgress = &progress;
    outlets.mStatus = &status;
    outlets.pVertelka = &spinner;
    outlets.mainWindow = &window;
    controller->setCollection(collection);
    // Mount notices come only from tests that call didMountVolume or didUnmountVolume themselves.
    controller->setWatchesMounts(false);
    CSTreeController::Delays delays;
    // An hour is longer than any test should run, so volume refreshes happen only when a test asks
    // for one. The delays of 1 ms below keep progress and finishing short.
    delays.firstVolumeRefreshMs = 60 * 60 * 1000;
    delays.volumeRefreshMs = 60 * 60 * 1000;
    delays.firstProgressMs = 1;
    delays.finishTickMs = 1;
    delays.radialGrowthMs = 1;
    controller->setDelays(delays);
    // Refreshes read the fixture's file systems, as the scanner model does.
    controller->setVolumeReader([this](const std::vector<QByteArray>& paths) {
      VolumeSizesReader::Answers answers;
      for (const QByteArray& path : paths) {
        // A path without a reading is left out of the answers, not reported with a size of zero.
        if (auto reading = VolumeReading::ofMountPointSizedBy(path, sources().fileSystemOf)) {
          answers.read.emplace(path, *reading);
        }
      }
      return answers;
    });
    controller->setCannotScanAlert([this](const QByteArray& path) {
      alertedPaths << QString::fromUtf8(path);
      return answerAlertWithYes;
    });
    auto model = std::make_unique<CModel>();
    // The model gets its sources before it is moved into the controller, after which this function
    // no longer holds it.
    model->setVolumeSources(sources());
    model->setAttachInterval(std::chrono::milliseconds(5));
    controller->setDirwalker(std::move(model));
    // Waking comes after every outlet, reader and delay is set. The diagram controller wakes last,
    // once the controller has given it its view.
    controller->awakeFromNib();
    radial->awakeFromNib();
  }

  ~TreeControllerFixture() {
    // A walk is stopped first and then waited for, since its end arrives through the event loop.
    // The shared sound player is reset last, so that a sound at the end of the walk still goes to
    // the recorder.
    if (controller->dirwalker()) controller->dirwalker()->StopWalking();
    processEventsUntil([this] { return !controller->isProcessing(); });
    // A refresh's reader reads this fixture.
    processEventsUntil([this] { return !controller->isVolumeRefreshRunning(); });
    SystemSoundPlayer::setShared(nullptr);
  }

  MountedVolumesList::Sources sources() {
    MountedVolumesList::Sources sources;
    sources.roots = SystemRoots{fixture.proc(), fixture.sys(), fixture.run()};
    // Captures the fixture and not a copy of the sizes, so each call sees the current fields. A
    // path that is neither the volume nor in otherFileSystems has no answer.
    sources.fileSystemOf = [this](const QByteArray& path) -> std::optional<FolderFileSystem> {
      if (path == volumePath) return volumeFileSystem;
      const auto other = otherFileSystems.find(path);
      if (other != otherFileSystems.end()) return other->second;
      return std::nullopt;
    };
    // The fixture's answers never keep anyone waiting.
    sources.answerTimeout = std::chrono::minutes(1);
    return sources;
  }

  QByteArray folder(const char* relative) const { return QByteArray::fromStdString(dir.file(relative)); }

  // Waits until no walk runs and no finishing is under way.
  bool waitForIdle(int timeoutMs = 10000) {
    return processEventsUntil([this] { return !controller->isProcessing() && !controller->isFinishing(); },
                              timeoutMs);
  }

  std::shared_ptr<TopLevelItem> entry(const QByteArray& path) const {
    // Compares raw path bytes, so names that are not UTF-8 are found too. Rows without an item are
    // passed over, and a null result is how tests see that a row is gone.
    for (int row = 0; row < table.rowCount(); ++row) {
      if (auto item = sidebar->getItemByRow(row); item && item->getPathBytes() == path) return item;
    }
    return nullptr;
  }
  QByteArray selectedPath() const {
    auto item = sidebar->getObjectForSelectedRow();
    return item ? item->getPathBytes() : QByteArray();
  }
};
