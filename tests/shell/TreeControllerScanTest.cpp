/*
 * Scans real files in a temporary folder and checks what the user meets at each stage: the row's
 * state, the bar, the status text, the diagram, the sound and the alerts. A start takes effect
 * within the call, but the end arrives through the event loop, after a short finishing phase, so
 * tests check the start at once and wait for idle before judging the result. Tests about
 * unreadable folders run in a new unprivileged process and return their findings as text, where an
 * empty text means success. The last tests replace the access alerts with scripted answers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <sstream>

#include "QtMessages.h"
#include "TreeControllerFixture.h"
#include "Unprivileged.h"
#include "diagram/DiagramPasteboard.h"
#include "foundation/Geometrics.h"
#include "scan/CopiedFileItem.h"
#include "scan/FolderItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/VolumeItem.h"
#include "scan/VolumeSystemItem.h"
#include "selected/FilesDraggableView.h"
#include "settings/UserDefaults.h"
#include "shell/ScanAccessAlerts.h"
#include "shell/VolumeGeneralInfoView.h"
#include "shell/VolumeItemCellView.h"
#include "uikit/ZVAlert.h"

namespace {

class TreeControllerScan : public ::testing::Test, public TreeControllerFixture {};

TEST_F(TreeControllerScan, EveryRouteScansTheRowItSelectsAndMarksItFinished) {
  // One way to start a scan. The start function has to begin the walk before it returns, and
  // expectedPath is both the row it selects and the root of the finished tree.
  struct Route {
    const char* name;
    QByteArray expectedPath;
    std::function<void()> start;
  };
  const QByteArray first = folder("folders/first");
  FilesDraggableView dropTarget;
  // A name that is not UTF-8 is scanned by its bytes.
  dir.writeFile("folders/caf\xe9\xff/w.bin", 8192);
  const std::vector<Route> routes = {
      {"row button", volumePath, [&] { sidebar->startScanItem(entry(volumePath)); }},
      {"double click", homePath,
       [&] {
         // A double click is reported by row number, so the home row's number is found by
         // comparing its item with the entry.
         for (int row = 0; row < table.rowCount(); ++row) {
           if (sidebar->getItemByRow(row) == entry(homePath)) sidebar->doubleTabAction(row);
         }
       }},
      {"menu command", volumePath,
       [&] {
         sidebar->selectVolumeByName(volumePath);
         controller->toggleStartStopScan();
       }},
      {"folder dialog", first,
       [&] {
         // Answers in place of the dialog, so the command goes on as if the user had picked the
         // folder.
         controller->setFolderPanel([&] { return first; });
         controller->actionScanFolder();
       }},
      {"dropped folder", folder("folders/second"),
       [&] {
         controller->filesDraggableView(dropTarget, {QUrl::fromLocalFile(QString::fromUtf8(folder("folders/second")))});
       }},
      {"dropped folder that is not UTF-8", folder("folders/caf\xe9\xff"),
       [&] {
         // Percent-encoding works on the bytes, so the name becomes "caf%E9%FF" and survives the
         // trip through QUrl; going through QString::fromUtf8 would replace the invalid bytes. The
         // slash is excluded from encoding so that the path keeps its separators.
         const QByteArray encoded = "file://" + folder("folders/caf\xe9\xff").toPercentEncoding("/");
         controller->filesDraggableView(dropTarget, {QUrl::fromEncoded(encoded, QUrl::StrictMode)});
       }},
      {"launch path", folder("folders/third"),
       [&] { controller->startScanFolder(folder("folders/third")); }},
      {"launch path that is not UTF-8", folder("folders/caf\xe9\xff"),
       [&] { controller->startScanFolder(folder("folders/caf\xe9\xff")); }},
      {"home folder", homePath, [&] { controller->startScanHomeFolder(); }},
  };
  // All routes share one controller, and some paths come up more than once, so scanning a row
  // again is covered as well.
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    // The recorder only ever grows. Clearing it here lets each route expect exactly one sound.
    sounds->played.clear();
    route.start();
    ASSERT_TRUE(controller->isProcessing()) << "the route started no scan";
    EXPECT_EQ(controller->getProcessingVol(), route.expectedPath);
    EXPECT_EQ(selectedPath(), route.expectedPath);
    EXPECT_EQ(entry(route.expectedPath)->scanningState(), TopLevelItem::scanning);
    ASSERT_TRUE(waitForIdle());
    const auto scanned = entry(route.expectedPath);
    EXPECT_EQ(scanned->scanningState(), TopLevelItem::scanFinished);
    ASSERT_TRUE(scanned->scannedRoot());
    EXPECT_EQ(scanned->scannedRoot()->getFullPath(), route.expectedPath);
    EXPECT_EQ(radial->rootItem()->getFullPath(), route.expectedPath) << "the diagram shows the finished tree";
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("Submarine")});
    EXPECT_FALSE(spinner.isVisible());
    EXPECT_FALSE(progress.isIndeterminate()) << "the bar rests";
    for (int row = 0; row < table.rowCount(); ++row) {
      // Rows that hold some other kind of widget give null here and are skipped.
      if (auto* cell = dynamic_cast<VolumeItemCellView*>(table.cellWidget(row, 0))) {
        EXPECT_TRUE(cell->spinner()->isHidden()) << "row " << row << " still turns";
      }
    }
  }
}

// A sector dragged a little and released over the window carries the data
// the diagram writes; that is no folder brought in from outside, and the
// window scans nothing and lists nothing new.
TEST_F(TreeControllerScan, AFolderDraggedOutOfTheDiagramAndDroppedOnTheWindowStartsNoScan) {
  // Hides the fixture's member of the same name: the window meant in this test is the drop view.
  FilesDraggableView window;
  window.setDelegate(controller);
  const QByteArray dragged = folder("folders/first");
  const int rowsBefore = table.rowCount();
  QMimeData data;
  ASSERT_TRUE(DiagramPasteboard::writeFilePaths({dragged}, data));
  DiagramPasteboard::writeFileUrls({dragged}, data);
  // Without URLs the refusal below would prove little, as there would be no folder to take. The
  // data has to look like an ordinary file drag and still be turned away.
  ASSERT_TRUE(data.hasUrls()) << "what other applications read";

  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Accepted in advance, so the check fails if the handler leaves the event untouched; the refusal
  // has to be made explicitly.
  enter.setAccepted(true);
  // QWidget declares event() protected while QObject has it public, so the call goes through the
  // base class.
  static_cast<QObject&>(window).event(&enter);
  EXPECT_FALSE(enter.isAccepted()) << "the window offers no drop for it";
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(true);
  static_cast<QObject&>(window).event(&drop);
  EXPECT_FALSE(drop.isAccepted());
  // Gives a scan that was put off to the event loop its chance to start, so that the checks below
  // do not pass merely by being early.
  QCoreApplication::processEvents();
  EXPECT_FALSE(controller->isProcessing());
  EXPECT_EQ(table.rowCount(), rowsBefore);
  EXPECT_FALSE(entry(dragged)) << "no row for the dragged folder";

  // The same folder from another application's drag is scanned.
  QMimeData outside;
  outside.setUrls({QUrl::fromLocalFile(QString::fromUtf8(dragged))});
  QDropEvent outsideDrop(QPointF(5, 5), Qt::CopyAction, &outside, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject&>(window).event(&outsideDrop);
  EXPECT_TRUE(outsideDrop.isAccepted());
  // The drop is accepted at once, but the scan may start only when events are processed, hence a
  // wait and not a plain check.
  ASSERT_TRUE(processEventsUntil([&] { return controller->isProcessing(); }));
  ASSERT_TRUE(waitForIdle());
  EXPECT_TRUE(entry(dragged));
}

TEST_F(TreeControllerScan, AVolumeMeasuresProgressAgainstItsUsedSpaceAndAFolderScanDoesNot) {
  sidebar->startScanItem(entry(volumePath));
  EXPECT_FALSE(progress.isIndeterminate());
  // With the fixture's sizes this is 100 - 50 = 50 MB, the used space that the walk is measured
  // against.
  EXPECT_EQ(controller->nvoloc(), volumeFileSystem.capacity - volumeFileSystem.freeSize);
  // Called by hand so that at least one progress notice has certainly been counted before the text
  // is read.
  controller->updateProgress(4096);
  EXPECT_EQ(status.text(), QStringLiteral("Progress updates: %1").arg(controller->nposition()))
      << "a volume scan counts its progress notices, and says so";
  ASSERT_TRUE(waitForIdle());
  EXPECT_TRUE(status.text().isEmpty()) << "no count at rest";

  // A folder after a volume: nothing left of the volume's size.
  status.clear();
  progress.given.clear();
  controller->doScanFolder(folder("folders/first"));
  EXPECT_TRUE(progress.isIndeterminate());
  // A value left from the volume would make the folder's walk look like a share of the disk.
  EXPECT_EQ(controller->nvoloc(), 0);
  ASSERT_TRUE(waitForIdle());
  EXPECT_TRUE(status.text().isEmpty());
  // A folder has no known total, so during its walk the bar may only be reset to 0. Anything from
  // 500 up belongs to the glide at the end, and a value in between would have come from the walk.
  for (int value : progress.given) EXPECT_TRUE(value == 0 || value >= 500) << "a value from the walk: " << value;
}

// Every "available" is what an ordinary user may still write (f_bavail):
// the badge of a scanned volume says what the overview said before the
// scan, while its occupied part stays capacity less the free blocks.
TEST_F(TreeControllerScan, AScannedVolumesBadgeCountsTheSameAvailableSpaceAsTheOverview) {
  // The fourth value is the available space, here 10 MB less than the 40 MB of free space, so that
  // a mix-up of the two would show.
  volumeFileSystem = FolderFileSystem{100 * MB, 40 * MB, 1000, 30 * MB};
  controller->simpleUpdateVolumesInfo();
  const auto row = std::dynamic_pointer_cast<VolumeItem>(entry(volumePath));
  ASSERT_TRUE(row);
  ASSERT_EQ(row->availableSize(), 30 * MB);
  sidebar->startScanItem(row);
  ASSERT_TRUE(waitForIdle());
  const auto* root = dynamic_cast<const VolumeSystemItem*>(row->scannedRoot().get());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getVolAvailableSize(), 30 * MB);
  // 100 - 40 = 60 MB. Together with the 30 MB available this does not make 100, because the 10 MB
  // between free and available belong to neither figure.
  EXPECT_EQ(root->getOccSize(), 60 * MB);
  // The text counts in decimal units: 30 * 1048576 bytes are about 31.5 million, and 100 * 1048576
  // are about 105 million.
  EXPECT_EQ(VolumeGeneralInfoView::sizeText(*row), QStringLiteral("31.5 MB available of 105 MB"));
}

// What the application itself copies onto a disk, moves off it or puts in
// its Trash changes the disk's free space: the scanned volume's badge and
// the diagram's free space say at once what the disk says then, as df
// would, rather than what it held when it was scanned.
TEST_F(TreeControllerScan, AScannedVolumesFreeSpaceFollowsWhatTheApplicationItselfDid) {
  volumeFileSystem = FolderFileSystem{100 * MB, 40 * MB, 1000, 30 * MB};
  controller->simpleUpdateVolumesInfo();
  const auto row = std::dynamic_pointer_cast<VolumeItem>(entry(volumePath));
  ASSERT_TRUE(row);
  sidebar->startScanItem(row);
  ASSERT_TRUE(waitForIdle());
  const auto* root = dynamic_cast<const VolumeSystemItem*>(row->scannedRoot().get());
  ASSERT_TRUE(root);
  ASSERT_EQ(VolumeGeneralInfoView::sizeText(*row), QStringLiteral("31.5 MB available of 105 MB"));
  // Taken from the scanned tree, because the copy reported below refers to its source as an item
  // and not as a path.
  FolderSystemItem* copied =
      FolderPathSearch::getFolderItemByFolderPath(controller->dirwalker()->getRootItem(), folder("vol/b"));
  ASSERT_TRUE(copied);

  struct Case {
    const char* name;
    int64_t freeSize;
    int64_t available;
    std::function<void()> reportTheChange;
  };
  // Each case changes the files and then tells the controller through a different call. The new
  // disk sizes are not set here but in the loop, and the cases build on one another's files.
  const Case cases[] = {
      {"a copy onto it", 30 * MB, 20 * MB,
       [&] {
         dir.writeFile("vol/a/b/two.bin", 128 * 1024);
         std::vector<ItemRef> made;
         controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(copied), "b")}, folder("vol/a"), made);
       }},
      {"a file moved off it", 35 * MB, 25 * MB,
       [&] {
         std::filesystem::remove(dir.file("vol/a/one.bin"));
         std::vector<ItemRef> cut;
         controller->updateAllAfterRemovingFiles({folder("vol/a/one.bin")}, cut);
       }},
      {"the Trash's info file", 34 * MB, 24 * MB,
       [&] {
         dir.writeFile("vol/.Trash-0/info/one.bin.trashinfo", 4096);
         // Names the folders that were made, outer one first, and then the file inside them.
         controller->recordMadeOnDisk({{folder("vol/.Trash-0"), folder("vol/.Trash-0/info")},
                                       {folder("vol/.Trash-0/info/one.bin.trashinfo")}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the report, since the report sets off the refresh that reads these sizes.
    volumeFileSystem = FolderFileSystem{100 * MB, c.freeSize, 1000, c.available};
    c.reportTheChange();
    // The sizes are read in the background, so the badge is right only once that read has come
    // back.
    ASSERT_TRUE(processEventsUntil([&] { return !controller->isVolumeRefreshRunning(); }));
    EXPECT_EQ(root->getVolAvailableSize(), c.available);
    // Occupied space is capacity less free space, but not less than what the tree itself holds.
    // The first case gives 100 - 30 = 70 MB; the tree holds well under 1 MB, so the difference
    // decides in all three cases.
    EXPECT_EQ(root->getOccSize(), std::max<int64_t>(100 * MB - c.freeSize, root->gettotalsize()));
    EXPECT_EQ(VolumeGeneralInfoView::sizeText(*row).toStdString(),
              QStringLiteral("%1 available of 105 MB").arg(Geometrics::convertToStringFromFileSize(c.available)).toStdString());
  }
}

TEST_F(TreeControllerScan, ACompletedWalkGlidesToTheEndUnlessTheBarIsFullAndThenRestsTheSameWay) {
  struct Case {
    const char* what;
    std::function<void()> start;
    QList<int> tail;  // the bar's values from the end of the walk on
  };
  const Case cases[] = {
      // A folder's bar stands still during the walk, then glides from 500
      // to the end.
      {"folder", [&] { controller->doScanFolder(folder("folders/first")); }, {500, 575, 650, 725, 800, 875, 950, 1000, 0}},
      // A completed volume walk counts what the volume holds: a full bar.
      {"volume", [&] { sidebar->startScanItem(entry(volumePath)); }, {1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    progress.given.clear();
    c.start();
    ASSERT_TRUE(waitForIdle());
    // A shorter record would make the start index below negative.
    ASSERT_GE(progress.given.size(), c.tail.size());
    // Only the end of the record is compared, because what comes before it depends on how the walk
    // went. For the folder these are the last nine values: from 500 in steps of 75 up to 950, then
    // 1000 and not 1025, then 0 for the bar at rest.
    EXPECT_EQ(progress.given.mid(progress.given.size() - c.tail.size()), c.tail);
    // One rest state, whatever was scanned: an empty, determinate bar.
    EXPECT_EQ(progress.doubleValue(), progress.minValue());
    EXPECT_FALSE(progress.isIndeterminate());
    EXPECT_TRUE(status.text().isEmpty());
  }
}

TEST_F(TreeControllerScan, AStartDuringAScanOrItsFinishingIsIgnored) {
  sidebar->startScanItem(entry(volumePath));
  // Refused because the volume is being walked. The next line shows that the controller still
  // names the volume as its target.
  controller->doScanFolder(folder("folders/first"));
  EXPECT_EQ(controller->getProcessingVol(), volumePath);
  ASSERT_TRUE(processEventsUntil([this] { return controller->isFinishing() || !controller->isProcessing(); }));
  // Finishing takes only a few ticks of 1 ms and may be over before the wait looks, so this part
  // runs only when the phase was caught.
  if (controller->isFinishing()) {
    controller->startAction();
    EXPECT_EQ(controller->getProcessingVol(), volumePath);
  }
  ASSERT_TRUE(waitForIdle());
}

TEST_F(TreeControllerScan, CancellingMarksTheRowStoppedAndStillSavesAndChimes) {
  for (int i = 0; i < 300; ++i) dir.writeFile("folders/first/many/f" + std::to_string(i), 4096);
  const QByteArray path = folder("folders/first");
  controller->doScanFolder(path);
  // Starting the scan has already stored the list. Erasing it now means that only the save made at
  // cancellation can put it back.
  defaults->removeValue(QStringLiteral("Recents"));
  controller->stopAction();
  // The flag falls within the call, but the row is marked as stopped only when the walk's
  // cancellation arrives through the event loop, so that is waited for.
  EXPECT_FALSE(controller->isProcessing());
  ASSERT_TRUE(processEventsUntil([&] { return entry(path)->scanningState() == TopLevelItem::scanStopped; }));
  EXPECT_EQ(sounds->played, QStringList{QStringLiteral("Submarine")});
  EXPECT_TRUE(defaults->contains(QStringLiteral("Recents")));
  EXPECT_EQ(defaults->value(QStringLiteral("Recents")).toStringList(), QStringList{QString::fromUtf8(path)});
}

TEST_F(TreeControllerScan, TheLateCancellationOfAStoppedWalkDoesNotEndTheNextOne) {
  for (int i = 0; i < 300; ++i) dir.writeFile("folders/first/many/f" + std::to_string(i), 4096);
  controller->doScanFolder(folder("folders/first"));
  controller->stopAction();
  // Started before the first walk's cancellation arrived.
  controller->doScanFolder(folder("folders/second"));
  ASSERT_TRUE(controller->isProcessing());
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(entry(folder("folders/first"))->scanningState(), TopLevelItem::scanStopped);
  EXPECT_EQ(entry(folder("folders/second"))->scanningState(), TopLevelItem::scanFinished);
  // One sound for the stopped walk and one for the finished one. If the late cancellation were
  // taken for the second walk, its row would not read finished or the count would differ.
  EXPECT_EQ(sounds->played.size(), 2) << "each walk ends once";
}

TEST_F(TreeControllerScan, AStopDuringTheFinishingEndsTheWalkOnce) {
  // Starts from a new Delays, so the hour that keeps timed refreshes away has to be set again.
  CSTreeController::Delays slow;
  slow.firstVolumeRefreshMs = slow.volumeRefreshMs = 60 * 60 * 1000;
  // Ticks of 50 ms stretch the finishing phase, so that the stop below reliably falls inside it.
  slow.finishTickMs = 50;
  controller->setDelays(slow);
  const QByteArray path = folder("folders/first");
  controller->doScanFolder(path);
  ASSERT_TRUE(processEventsUntil([this] { return controller->isFinishing(); }));
  controller->stopAction();
  ASSERT_TRUE(waitForIdle());
  // Runs on for the length of two more ticks, so that a second ending, if there were one, would be
  // heard as a second sound.
  processEventsFor(100);
  EXPECT_EQ(sounds->played.size(), 1);
  // The walk was already complete when the stop came, so the row keeps its finished state and is
  // not marked stopped.
  EXPECT_EQ(entry(path)->scanningState(), TopLevelItem::scanFinished);
}

TEST_F(TreeControllerScan, UnmountingStopsAScanOnOrBelowTheMountPointOnly) {
  for (int i = 0; i < 300; ++i) dir.writeFile("vol/many/f" + std::to_string(i), 4096);
  // The scanned folder lies below the mount point and is not the mount point itself, so the
  // controller has to compare by path prefix and not only for equality.
  controller->doScanFolder(folder("vol/many"));
  ASSERT_TRUE(controller->isProcessing());
  // This path neither equals nor contains the scanned folder, so its unmounting must leave the
  // walk alone.
  controller->didUnmountVolume(folder("folders"));
  EXPECT_TRUE(controller->isProcessing()) << "another mount point";
  controller->didUnmountVolume(volumePath);
  EXPECT_FALSE(controller->isProcessing());
  EXPECT_FALSE(entry(volumePath)) << "the volume left the sidebar";
  EXPECT_TRUE(sidebar->getObjectForSelectedRow()) << "another row is selected";
  ASSERT_TRUE(waitForIdle());
}

TEST_F(TreeControllerScan, AMissingFolderAsksWhetherToRemoveItFromTheLists) {
  const QByteArray gone = folder("folders/gone");
  dir.makeDir("folders/gone");
  // The folder is listed while it still exists and is deleted afterwards, which leaves a row that
  // points nowhere.
  controller->doScanFolder(gone, false);
  ASSERT_TRUE(waitForIdle());
  std::filesystem::remove_all(gone.toStdString());
  // "No" has to come first: it keeps the row, which the second pass needs in order to answer "Yes"
  // and see it removed.
  for (bool yes : {false, true}) {
    answerAlertWithYes = yes;
    sidebar->selectVolumeByName(gone);
    controller->startAction();
    EXPECT_FALSE(controller->isProcessing());
    EXPECT_EQ(alertedPaths.last(), QString::fromUtf8(gone));
    EXPECT_EQ(static_cast<bool>(entry(gone)), !yes);
  }
  EXPECT_EQ(defaults->value(QStringLiteral("Recents")).toStringList(), QStringList());
}

// A list that cannot be saved is told once a session, naming the settings
// file and the reason; the failed saves after it say nothing more.
TEST_F(TreeControllerScan, AFailedSaveOfTheListsIsToldOnceWithTheFileAndTheReason) {
  // A plain file where a folder is needed makes the save fail with "Not a directory" whoever runs
  // the test, as no permission is involved.
  dir.writeFile("not-a-folder", 1);
  const QString path = QString::fromStdString(dir.file("not-a-folder/settings.json"));
  UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(path));
  QList<QPair<QString, QString>> told;
  controller->setSettingsNotSavedAlert([&](const QString& file, const QString& reason) { told.append({file, reason}); });
  controller->doScanFolder(folder("folders/first"), false);
  controller->doScanFolder(folder("folders/second"), false);
  // Put back before the checks, because a failing ASSERT leaves the function at once.
  UserDefaults::setStandard(defaults);
  // Two folders were added, and each addition tried to save the list, yet only one message came.
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].first, path);
  EXPECT_TRUE(told[0].second.contains("Not a directory")) << told[0].second.toStdString();
}

TEST(SettingsNotSavedAlert, NamesTheFileAndTheReasonAsText) {
  const auto alert = CSTreeController::settingsNotSavedAlert("/home/<b>R&D</b>/settings.json", "No space left on device");
  EXPECT_EQ(alert->buttons(), QStringList{QStringLiteral("OK")});
  EXPECT_EQ(alert->messageText(), QStringLiteral("The settings cannot be saved"));
  // The characters < and & are escaped and > is left alone. That is enough for a tag in the path
  // to appear as text instead of changing how the message looks.
  EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("\"/home/&lt;b>R&amp;D&lt;/b>/settings.json\"")))
      << alert->informativeText().toStdString();
  EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("No space left on device")));
}

TEST(CannotScanTheFolderAlert, AsksYesOrNoAndKeepsTheFolderNameAsText) {
  const auto alert = CSTreeController::cannotScanTheFolderAlert("/srv/<b>R&D</b>");
  // The order counts as well as the labels, since the lists are compared element by element.
  EXPECT_EQ(alert->buttons(), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
  EXPECT_EQ(alert->messageText(), QStringLiteral("Cannot scan the folder"));
  EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("\"/srv/&lt;b>R&amp;D&lt;/b>\"")))
      << alert->informativeText().toStdString();
}

// Scanning a folder the user may not read: the row shows a stopped scan and
// the user is told, in the window and on standard error, instead of an
// empty "finished" result; the size the header gives it is unknown, not
// zero.
TEST(TreeControllerUnreadable, AnUnreadableStartFolderStopsAndIsReported) {
  // An administrator can read a folder whatever its mode, so removing the permissions only has an
  // effect in a process without those rights. Expectations made there would not reach this
  // process, hence the returned text.
  const std::string problems = runUnprivilegedInNewProcess([] {
    std::ostringstream found;
    TreeControllerFixture f;
    f.dir.writeFile("locked/secret", 8192);
    chmod(f.dir.file("locked").c_str(), 0);
    QList<QByteArray> told;
    f.controller->setCannotReadAlert([&](const QByteArray& path) { told << path; });
    const QByteArray locked = f.folder("locked");
    // Kept outside the inner function, which can only record the outcome; the early return has to
    // happen in the outer one.
    bool idle = false;
    const QStringList messages = qtMessagesDuring([&] {
      f.controller->doScanFolder(locked);
      idle = f.waitForIdle();
    });
    // Spelled as std::string because all returns of a lambda with a deduced type must agree, and
    // found.str() is one.
    if (!idle) return std::string("the walk did not end");
    const auto row = f.entry(locked);
    if (!row) return std::string("no row for the folder");
    if (row->scanningState() != TopLevelItem::scanStopped) found << "row state " << row->scanningState() << "; ";
    // Compares the whole list, so both a missing and a repeated message count as a problem.
    if (told != QList<QByteArray>{locked}) found << "the user was told " << told.size() << " times; ";
    if (!f.controller->dirwalker()->getRootItem()->accessDenied()) found << "root not denied; ";
    const QString warning = QStringLiteral("Cannot scan \u201c%1\u201d: permission denied.").arg(QFile::decodeName(locked));
    if (!messages.contains(warning)) found << "standard error got [" << messages.join(u'|').toStdString() << "]; ";
    // The folder holds 8192 bytes that the walk could not see. Showing zero would state a size
    // that nobody measured.
    if (const QString size = VolumeGeneralInfoView::sizeText(*row); size != QStringLiteral("Size: unknown")) {
      found << "the header says " << size.toStdString() << "; ";
    }

    // A readable folder afterwards finishes as ever and tells nothing.
    told.clear();
    // Uses the same controller, so anything remembered from the refused folder would show up here.
    f.controller->doScanFolder(f.folder("folders/first"));
    if (!f.waitForIdle()) return std::string("the second walk did not end");
    if (f.entry(f.folder("folders/first"))->scanningState() != TopLevelItem::scanFinished) found << "not finished; ";
    if (!told.isEmpty()) found << "told about a readable folder; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// Writes the folder "mixed" with two folders in it that the user may not
// open, "shut" and "open/shut too"; answers its path.
QByteArray writeFolderWithTwoShut(TreeControllerFixture& f) {
  f.dir.writeFile("mixed/open/a.bin", 8192);
  f.dir.writeFile("mixed/shut/big.bin", 5 * 1024 * 1024);
  f.dir.writeFile("mixed/open/shut too/b.bin", 8192);
  // The permissions go last, as nothing could be written into the folders afterwards. One shut
  // folder lies at the top and one a level deeper, so a count of 2 needs the whole tree and not
  // only the root's children.
  chmod(f.dir.file("mixed/shut").c_str(), 0);
  chmod(f.dir.file("mixed/open/shut too").c_str(), 0);
  return f.folder("mixed");
}

// A walk that could not open some folders of a readable one finishes, but
// says how many beside the bar and on its row instead of plain success.
TEST(TreeControllerUnreadable, AWalkThatCouldNotOpenSomeFoldersSaysHowMany) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    std::ostringstream found;
    TreeControllerFixture f;
    const QByteArray mixed = writeFolderWithTwoShut(f);
    f.controller->doScanFolder(mixed);
    if (!f.waitForIdle()) return std::string("the walk did not end");
    const auto row = f.entry(mixed);
    if (!row) return std::string("no row for the folder");
    // The start folder itself was readable, so the walk counts as finished; the folders it missed
    // are reported by number beside that state.
    if (row->scanningState() != TopLevelItem::scanFinished) found << "row state " << row->scanningState() << "; ";
    if (row->unreadFolders() != 2) found << "row counts " << row->unreadFolders() << " unread folders; ";
    if (f.status.text() != QStringLiteral("2 folders could not be read")) {
      found << "status says '" << f.status.text().toStdString() << "'; ";
    }
    // A separate cell is filled from the row's item, so the mark and the tool tip are checked
    // without looking for the cell in the table.
    VolumeItemCellView cell;
    cell.configureWith(row);
    if (cell.markName() != QStringLiteral("stop_scan_mark")) found << "mark " << cell.markName().toStdString() << "; ";
    if (cell.iconImgView()->toolTip() != QStringLiteral("2 folders could not be read")) found << "no tool tip; ";

    // The next walk starts afresh and a complete one says nothing.
    chmod(f.dir.file("mixed/shut").c_str(), 0755);
    // With both folders open again, the same path can be walked completely. The count has to drop
    // from 2 to 0 and not carry over or add up.
    chmod(f.dir.file("mixed/open/shut too").c_str(), 0755);
    f.controller->doScanFolder(mixed);
    if (!f.waitForIdle()) return std::string("the second walk did not end");
    const auto again = f.entry(mixed);
    if (!again) return found.str() + "no row after the second walk";
    if (again->unreadFolders() != 0) found << "still " << again->unreadFolders() << " unread; ";
    if (!f.status.text().isEmpty()) found << "status still says '" << f.status.text().toStdString() << "'; ";
    cell.configureWith(again);
    if (cell.markName() != QStringLiteral("scanedMark")) found << "complete mark " << cell.markName().toStdString();
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// The text beside the bar belongs to the entry the sidebar shows: another
// entry has its own (here none), and a removed unread folder leaves the
// count. The bar itself shows only while a walk runs.
TEST(TreeControllerUnreadable, TheUnreadCountIsTheShownEntrysAndDropsWithARemovedFolder) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    std::ostringstream found;
    TreeControllerFixture f;
    const QByteArray mixed = writeFolderWithTwoShut(f);
    if (!f.progress.isHidden()) found << "the bar shows before any walk; ";
    f.controller->doScanFolder(mixed);
    // Looked at before any event is processed, so the bar has to appear within the call that
    // starts the walk.
    if (f.progress.isHidden()) found << "the bar is hidden while the walk runs; ";
    if (!f.waitForIdle()) return std::string("the walk did not end");
    if (!f.progress.isHidden()) found << "the bar stays after the walk; ";
    if (f.progress.givenWhileHidden != 0) found << f.progress.givenWhileHidden << " values given to a hidden bar; ";
    const auto says = [&f] { return f.status.fullText().toStdString(); };
    if (says() != "2 folders could not be read") found << "after the walk: '" << says() << "'; ";

    f.sidebar->selectVolumeByName(f.homePath);
    // The text follows the selection through the event loop, so a few milliseconds of events are
    // run before it is read.
    processEventsFor(5);
    if (!says().empty()) found << "the home entry, not scanned, says '" << says() << "'; ";
    f.sidebar->selectVolumeByName(mixed);
    processEventsFor(5);
    if (says() != "2 folders could not be read") found << "back at the folder: '" << says() << "'; ";

    // The unread folder at the top goes, as a removal takes it out of the tree.
    FolderSystemItem* root = f.controller->dirwalker()->getRootItem();
    FileSystemItem* shut = nullptr;
    // Looks only at the root's own children, so it finds "shut" and not the deeper "shut too". The
    // removal waits until the loop is over, because it changes the list being walked.
    for (FileSystemItem* child : root->childrenArray()) {
      if (child->name() == "shut") shut = child;
    }
    if (!shut) return found.str() + "no unread folder in the tree";
    // This changes the tree without telling the controller. The call after it stands for the end
    // of the removal's animation and is what brings the count up to date.
    root->removeChildAndRecalc(shut);
    f.controller->treesDidSettleAfterCutAnimation();
    // "open/shut too" is still in the tree, so 2 - 1 = 1 is left, and the wording changes to the
    // singular.
    if (says() != "1 folder could not be read") found << "after the removal: '" << says() << "'; ";
    if (f.entry(mixed)->unreadFolders() != 1) found << "the row counts " << f.entry(mixed)->unreadFolders() << "; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

TEST(CannotReadTheFolderAlert, SaysTheFolderCannotBeReadWithOneButton) {
  const auto alert = CSTreeController::cannotReadTheFolderAlert("/srv/<b>R&D</b>");
  // There is nothing to decide here, unlike the alert for a folder that cannot be scanned, which
  // has the same heading but asks Yes or No.
  EXPECT_EQ(alert->buttons(), QStringList{QStringLiteral("OK")});
  EXPECT_EQ(alert->messageText(), QStringLiteral("Cannot scan the folder"));
  EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("\"/srv/&lt;b>R&amp;D&lt;/b>\"")))
      << alert->informativeText().toStdString();
}

TEST_F(TreeControllerScan, TheSelectedListFollowsTheScanningFlag) {
  // Set-up may already have caused updates, so the test counts from here. At least two more are
  // required and further ones are allowed.
  const int before = collection->stateUpdates;
  controller->doScanFolder(folder("folders/first"));
  ASSERT_TRUE(waitForIdle());
  EXPECT_GE(collection->stateUpdates, before + 2) << "told at the start and at the end";
}

}  // namespace

namespace {

// Access probes that answer as told and record the alerts asked for; each
// alert is answered at once.
class ScriptedAccess : public ScanAccessAlerts {
 public:
  // These four fields are the script: set them before the call under test, because each answer is
  // given on the spot from their current values.
  QStringList unreadable;
  bool accessible = false;
  bool grant = false;
  bool suppress = false;
  QStringList shown;
  bool shouldAskToGrantAccessForPath(const QByteArray&) override { return true; }
  QStringList inaccessibleFoldersIn(FolderSystemItem*) override { return unreadable; }
  bool isPathAccessible(const QByteArray&) override { return accessible; }
  void showGrantAccessRequiredToScanIn(QWidget*, bool, const QByteArray&, std::function<void(bool)> done) override {
    shown << QStringLiteral("required");
    // Answers before returning, so whatever the controller does with the reply has happened by the
    // time its own call returns.
    done(grant);
  }
  void showGrantAccessIn(QWidget*, const QStringList& folders, bool showSuppress,
                         std::function<void(bool, bool)> done) override {
    // The flag is written as a number, so an alert that offers to suppress itself reads "grant
    // ~/Desktop 1" and one that does not ends in 0.
    shown << QStringLiteral("grant %1 %2").arg(folders.join(u',')).arg(showSuppress);
    done(grant, suppress);
  }
  void showRescanAdviceAfterGrantingAccessIn(QWidget*, std::function<void(bool)> done) override {
    shown << QStringLiteral("rescan");
    // The advice to scan again is always taken, whatever the script says.
    done(true);
  }
};

TEST_F(TreeControllerScan, UnreadableProtectedFoldersAreReportedUntilTheUserSuppressesIt) {
  auto access = std::make_shared<ScriptedAccess>();
  access->unreadable = {QStringLiteral("~/Desktop")};
  access->grant = true;
  access->suppress = true;
  controller->setAccessAlerts(access);
  int fullDiskAccessPages = 0;
  controller->windows().showPreferencesFullDiskAccess = [&] { ++fullDiskAccessPages; };

  controller->doScanFolder(homePath);
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(access->shown, QStringList{QStringLiteral("grant ~/Desktop 1")});
  // The page opens because the scripted user agreed to grant access.
  EXPECT_EQ(fullDiskAccessPages, 1);
  EXPECT_TRUE(RateDialog::suppressSomeFoldersNotScannedAlert());

  // The folder is still reported as unreadable, so the only thing that can keep the alert away is
  // the choice stored by the first scan.
  controller->doScanFolder(homePath);
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(access->shown.size(), 1) << "suppressed";
}

TEST_F(TreeControllerScan, AFolderTheBrowserAsksAboutIsRescannedOnceReadable) {
  auto access = std::make_shared<ScriptedAccess>();
  controller->setAccessAlerts(access);
  controller->doScanFolder(homePath);
  ASSERT_TRUE(waitForIdle());
  FolderSystemItem* root = controller->dirwalker()->getRootItem();
  EXPECT_EQ(radial->view(), &view) << "waking gives the diagram its view";
  access->shown.clear();
  // A folder that has become readable needs no grant, only a new scan, so the advice to rescan is
  // expected instead of a request for access.
  access->accessible = true;
  EXPECT_TRUE(controller->showSomeFoldersWereNotScannedAlertForItem(root));
  EXPECT_EQ(access->shown, QStringList{QStringLiteral("rescan")});
  EXPECT_TRUE(controller->isProcessing()) << "the advice was taken";
  ASSERT_TRUE(waitForIdle());
  access->accessible = false;
  access->shown.clear();
  const bool suppressedBefore = RateDialog::suppressSomeFoldersNotScannedAlert();
  // The root is asked for again and the earlier pointer is not reused, because another scan has
  // run since it was taken.
  EXPECT_TRUE(controller->showSomeFoldersWereNotScannedAlertForItem(controller->dirwalker()->getRootItem()));
  // Ends in 0: when the question is about one folder, the alert does not offer to suppress itself.
  // That goes with the unchanged setting checked next.
  EXPECT_EQ(access->shown, QStringList{QStringLiteral("grant %1 0").arg(QString::fromUtf8(homePath))});
  EXPECT_EQ(RateDialog::suppressSomeFoldersNotScannedAlert(), suppressedBefore) << "one folder's alert keeps the setting";
  // Without an alerts object nothing can be shown, and the false result lets the caller know that
  // the user was told nothing.
  controller->setAccessAlerts(nullptr);
  EXPECT_FALSE(controller->showSomeFoldersWereNotScannedAlertForItem(controller->dirwalker()->getRootItem()))
      << "no alert, no claim of one";
}

}  // namespace
