/*
 * Checks dragging items out of the diagram, from the mouse press to the removal that follows when
 * the dragged path leaves the disk. The fixture builds a folder tree whose plain entries also
 * exist as files in a temporary folder, sends mouse events to the view or calls the controller
 * directly, and records what a replaced drag runner was handed. Time comes from a hand-run queue,
 * so a test decides what happens between two disk checks by deleting a file between two calls to
 * runUntil. Later tests drive the path watch and the pasteboard formats on their own, without a
 * diagram.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DiagramFixtures.h"
#include "TempDir.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/DraggedPathWatch.h"
#include "foundation/PathListCodec.h"

namespace {

// A main queue the test runs by hand, on a clock of its own.
struct ManualMainQueue {
  // Stands still except in runUntil, so a delay counts from the moment the work was scheduled on
  // this clock, not from real time.
  double now = 0.0;
  // Keyed by due time; entries with the same time stay in the order they were added.
  std::multimap<double, std::function<void()>> due;

  // The returned function holds a pointer to this queue, so the queue has to be alive whenever
  // that function is called.
  DraggedPathWatch::Scheduler scheduler() {
    return [this](double seconds, std::function<void()> work) { due.emplace(now + seconds, std::move(work)); };
  }
  // Runs, in time order, everything due up to `time`, including what the
  // runs schedule meanwhile.
  void runUntil(double time) {
    // The first entry is looked up afresh on each pass, which is how work added by a run gets its
    // turn. With runUntil(2.0), work due at 0.5 that schedules itself one second on runs again at
    // 1.5, and its entry for 2.5 stays queued.
    while (!due.empty() && due.begin()->first <= time) {
      // The entry leaves the map before it runs, so the work may add new entries freely and cannot
      // be run a second time.
      auto next = due.extract(due.begin());
      // The clock shows the due time during the run, so follow-up delays and recorded times count
      // from there and not from `time`.
      now = next.key();
      next.mapped()();
    }
    // The clock reaches `time` even when nothing was due. Times must rise from call to call, since
    // an earlier one would set the clock back.
    now = time;
  }
};

// The grouped hidden items of a folder: one sector for all of them.
struct GroupedHiddenItems : FileSystemItem {
  using FileSystemItem::FileSystemItem;
  // Hidden whatever flags the constructor is given; the fixture passes false for both.
  bool isHidden() const override { return true; }
};

// Keeps the calls in order, so a test can tell a drag that began and ended from one that only
// began, and one removal from a repeated one.
struct DragRecordingCollection : FakeCollection {
  std::vector<bool> dragging;
  std::vector<QList<QByteArray>> cleaned;
  void setIsDragging(bool on) override { dragging.push_back(on); }
  void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) override { cleaned.push_back(paths); }
};

// What one drag carried and offered.
struct DragSeen {
  // The fields are copies taken while the runner runs, because the drag owns its mime data and
  // takes it along when it is destroyed.
  QStringList formats;
  QByteArray text;
  std::optional<std::vector<QByteArray>> texts;
  QList<QUrl> urls;
  Qt::DropActions supported;
  bool hasImage = false;
  QPoint hotSpot;
  // The setIsDragging calls made up to the moment the runner was entered.
  std::vector<bool> draggingDuringTheDrag;
};

// A diagram in a view over a folder tree that lies on disk in a temporary
// folder: "keep" and "drop" (files), "dir/inner", ".h" (hidden), ".hf/in"
// (inside a hidden folder), ".Trash/t" (in a Trash folder), the grouped
// hidden items and the three pseudo-entries. Drags run through a runner
// that records what they carried and answers `dropAction` after `onDrop`.
struct DiskDragFixture : DiagramFixture, TreeFixture {
  DiskDragFixture() {
    // The base constructor has already handed the tree controller over; getCollection returns
    // whatever the member holds, so later calls get the recording collection.
    treeController->collection = collection;
    controller->setScheduler(queue.scheduler());
    // The tree's root carries the temporary folder's path, so the full paths of the items name
    // real files.
    top = root(dir.path().c_str());
    // The sizes fall from 900 to 450 in steps of 50 and add up to 6750. None is tiny beside the
    // others, so each sector is wide enough for pointOn to hit.
    keep = file(top, "keep", 900);
    drop = file(top, "drop", 850);
    dirFolder = folder(top, "dir");
    inner = file(dirFolder, "inner", 800);
    hidden = file(top, ".h", 750, true);
    hiddenFolder = folder(top, ".hf", true);
    insideHidden = file(hiddenFolder, "in", 700);
    trash = folder(top, ".Trash");
    trash->setTrashFlag(true);
    inTrash = file(trash, "t", 650);
    // Built in the arena directly because it needs its own subclass, and therefore added to its
    // parent by hand.
    group = arena.make<GroupedHiddenItems>("hidden items", top, 600, 0, false, false);
    top->addChild(group);
    unscanned = special(top, SpecialSystemItemType::unscanned, 550);
    inaccessible = special(top, SpecialSystemItemType::inaccessible, 500);
    purgeable = special(top, SpecialSystemItemType::purgeable, 450);
    // Totals and order are worked out here, so entries have to be added before this call.
    finish(top);
    // Only these six get a file on disk. Their 10 bytes have nothing to do with the sizes in the
    // tree.
    for (const char* name : {"keep", "drop", "dir/inner", ".h", ".hf/in", ".Trash/t"}) dir.writeFile(name, 10);
    attach(view);
    show(top);
    view.setDragRunner([this](QDrag& drag, Qt::DropActions supported) {
      DragSeen seen;
      const QMimeData* data = drag.mimeData();
      seen.formats = data->formats();
      seen.text = data->data(DiagramPasteboard::kPlainTextType);
      seen.texts = DiagramPasteboard::textsFrom(*data);
      seen.urls = data->urls();
      seen.supported = supported;
      seen.hasImage = !drag.pixmap().isNull();
      seen.hotSpot = drag.hotSpot();
      seen.draggingDuringTheDrag = collection->dragging;
      // Recorded before onDrop, which runs inside the drag: a file it deletes is already gone when
      // the controller learns the drop action.
      drags.push_back(seen);
      if (onDrop) onDrop();
      return dropAction;
    });
  }

  QByteArray pathOf(const FileSystemItem* item) const { return item->getFullPath(); }
  // A point on the sector of `item`, searched ring by ring.
  QPointF pointOn(const FileSystemItem* item) const {
    // The root is the centre disc and lies on no ring.
    if (item == top) return controller->geometry().center();
    // Three rings are enough, as the deepest entries, such as dir/inner, are two levels below the
    // root. Each ring is tried at 0.001, 0.003 and so on up to 0.999, and the first hit is taken,
    // close to the sector's start.
    for (int ring = 1; ring <= 3; ++ring) {
      for (double k = 0.001; k < 1.0; k += 0.002) {
        const QPointF point = inRing(ring, k);
        if (controller->getItemByPoint(point).object.item() == item) return point;
      }
    }
    // This marks the test as failed but does not stop it; the caller goes on with the point (0,
    // 0).
    ADD_FAILURE() << "no sector for " << item->getFullPath().toStdString();
    return {};
  }
  // A press on the item's sector and a move past the drag distance, as the
  // window system delivers them to the view.
  void dragWithTheMouse(const FileSystemItem* item) {
    const QPointF at = pointOn(item);
    // `button` is the one that caused the event, so moves pass NoButton, while the left button
    // counts as held throughout.
    const auto send = [&](QEvent::Type type, QPointF point, Qt::MouseButton button) {
      QMouseEvent event(type, point, view.mapToGlobal(point), button, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&view, &event);
    };
    // A test may drag more than once, so the count is compared with what was there before.
    const size_t before = drags.size();
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPointF(1, 0), Qt::NoButton);
    EXPECT_EQ(drags.size(), before) << "a move shorter than the drag distance drags nothing";
    // One past the distance, so it is enough whether the limit itself counts or not.
    send(QEvent::MouseMove, at + QPointF(QApplication::startDragDistance() + 1, 0), Qt::NoButton);
  }
  void removeFromDisk(const FileSystemItem* item) const { std::remove(pathOf(item).constData()); }

  TempDir dir;
  RadialView view;
  ManualMainQueue queue;
  std::shared_ptr<DragRecordingCollection> collection = std::make_shared<DragRecordingCollection>();
  std::vector<DragSeen> drags;
  std::function<void()> onDrop;
  Qt::DropAction dropAction = Qt::IgnoreAction;
  FolderSystemItem* top;
  FileSystemItem* keep;
  FileSystemItem* drop;
  FolderSystemItem* dirFolder;
  FileSystemItem* inner;
  FileSystemItem* hidden;
  FolderSystemItem* hiddenFolder;
  FileSystemItem* insideHidden;
  FolderSystemItem* trash;
  FileSystemItem* inTrash;
  FileSystemItem* group;
  FileSystemItem* unscanned;
  FileSystemItem* inaccessible;
  FileSystemItem* purgeable;
};

}  // namespace

// Each case is checked twice at the same point: through the info query alone, then through a whole
// drag.
TEST(DiagramDrag, EachKindOfItemGivesItsTextAndOnlyPlainItemsBelowTheRootMayBeRemoved) {
  DiskDragFixture f;
  const QByteArray root = f.pathOf(f.top);
  struct Case {
    const char* name;
    FileSystemItem* item;
    QByteArray text;
    bool removable;
  };
  // The hidden and Trash labels also reach files that lie inside such a folder without being
  // marked themselves. The pseudo-entries give a fixed text without a path, and the root gives its
  // plain path but may not be removed.
  const Case cases[] = {
      {"grouped hidden items", f.group, "Hidden items at " + root + "/hidden items", false},
      {"hidden file", f.hidden, "Hidden item " + root + "/.h", false},
      {"hidden folder", f.hiddenFolder, "Hidden item " + root + "/.hf", false},
      {"inside a hidden folder", f.insideHidden, "Hidden item " + root + "/.hf/in", false},
      {"Trash folder", f.trash, "Trash item " + root + "/.Trash", false},
      {"inside a Trash folder", f.inTrash, "Trash item " + root + "/.Trash/t", false},
      {"unscanned", f.unscanned, "Unscanned Disk Space", false},
      {"inaccessible", f.inaccessible, "Inaccessible Disk Space", false},
      {"purgeable", f.purgeable, "Purgeable Disk Space", false},
      {"the root itself", f.top, root, false},
      {"a plain file", f.keep, root + "/keep", true},
      {"a plain folder", f.dirFolder, root + "/dir", true},
      {"inside a plain folder", f.inner, root + "/dir/inner", true},
  };
  for (const Case& c : cases) {
    const QPointF at = f.pointOn(c.item);
    QString text;
    // Starts as the opposite of the expected answer, so a call that leaves it alone fails.
    bool removable = !c.removable;
    ASSERT_TRUE(f.controller->getDragFileInfoByPoint(at, &text, &removable)) << c.name;
    EXPECT_EQ(text, QFile::decodeName(c.text)) << c.name;
    EXPECT_EQ(removable, c.removable) << c.name;

    f.drags.clear();
    ASSERT_TRUE(f.controller->dragFromDiagramByPoint(at)) << c.name;
    ASSERT_EQ(f.drags.size(), 1u) << c.name;
    const DragSeen& seen = f.drags.front();
    EXPECT_EQ(seen.text, c.text) << c.name;
    EXPECT_EQ(seen.formats.value(0), DiagramPasteboard::kDataType) << c.name << ": the application's own type first";
    EXPECT_EQ(seen.formats.value(1), DiagramPasteboard::kPlainTextType) << c.name;
    EXPECT_EQ(f.view.dragRemovable(), c.removable) << c.name;
    EXPECT_EQ(seen.supported, c.removable ? (Qt::CopyAction | Qt::MoveAction) : Qt::DropActions(Qt::CopyAction))
        << c.name;
    EXPECT_TRUE(seen.hasImage) << c.name;
    EXPECT_EQ(seen.hotSpot, QPoint(RadialView::kDragImageSide / 2, RadialView::kDragImageSide / 2)) << c.name;
    // A file address only for a text that is a plain path.
    const bool plainPath = c.text.startsWith('/');
    // Stops the test on a wrong count, before front() could be called on an empty list.
    ASSERT_EQ(seen.urls.size(), plainPath ? 1 : 0) << c.name;
    if (plainPath) {
      EXPECT_EQ(QFile::encodeName(seen.urls.front().toLocalFile()), c.text) << c.name;
    }
  }
  // The queue is never run here, so this covers the checks made at the drop itself.
  EXPECT_TRUE(f.collection->cleaned.empty()) << "nothing dragged left the disk";
}

TEST(DiagramDrag, NothingIsDraggedWhereThereIsNoItemNoRootOrWhileTheRootIsScanned) {
  DiskDragFixture f;
  // Found while the diagram still answers; after the root is taken away there would be no sector
  // to search.
  const QPointF onKeep = f.pointOn(f.keep);
  // The corner is about 281 from the centre at (200, 200), beyond the 200 to the edge of the
  // square.
  EXPECT_FALSE(f.controller->dragFromDiagramByPoint(QPointF(1, 1))) << "outside the rings";

  f.treeController->processing = f.pathOf(f.top);
  QString text = QStringLiteral("untouched");
  // Starts as true to show that a refusal writes false.
  bool removable = true;
  EXPECT_FALSE(f.controller->getDragFileInfoByPoint(onKeep, &text, &removable));
  EXPECT_FALSE(removable);
  EXPECT_FALSE(f.controller->dragFromDiagramByPoint(onKeep));
  f.treeController->processing = QByteArray("/elsewhere");
  EXPECT_TRUE(f.controller->getDragFileInfoByPoint(onKeep, &text, &removable)) << "another scan does not matter";

  f.controller->setRoot(nullptr);
  EXPECT_FALSE(f.controller->dragFromDiagramByPoint(onKeep));
  EXPECT_TRUE(f.drags.empty());
}

TEST(DiagramDrag, APressThatMovesFarEnoughDragsTheItemAndTellsTheSelectedListAroundTheDrag) {
  DiskDragFixture f;
  f.dragWithTheMouse(f.keep);
  ASSERT_EQ(f.drags.size(), 1u);
  EXPECT_EQ(f.drags.front().text, f.pathOf(f.keep));
  // Only the start had been told while the drag ran; the end follows once the runner has returned.
  EXPECT_EQ(f.drags.front().draggingDuringTheDrag, std::vector<bool>{true});
  EXPECT_EQ(f.collection->dragging, (std::vector<bool>{true, false}));
}

TEST(DiagramDrag, AfterADragTheItemIsAppliedAsRemovedOnceWhenItLeavesTheDiskWithinFiveSeconds) {
  struct Case {
    const char* name;
    Qt::DropAction reported;
    bool goneAtTheDrop;
    double goneAt;  // seconds after the drop; negative for never
    bool applied;
  };
  // The disk decides, not the reported action: an ignored drop is applied when the file goes in
  // time, and a reported move is not when it goes at 5.5 seconds.
  const Case cases[] = {
      {"moved by the drop", Qt::MoveAction, true, -1, true},
      {"trashed, reported as ignored", Qt::IgnoreAction, true, -1, true},
      {"copied and left in place", Qt::CopyAction, false, -1, false},
      {"trashed two seconds later", Qt::IgnoreAction, false, 2.0, true},
      {"trashed just within the watch", Qt::CopyAction, false, 4.9, true},
      {"trashed after the watch", Qt::MoveAction, false, 5.5, false},
  };
  for (const Case& c : cases) {
    DiskDragFixture f;
    f.dropAction = c.reported;
    if (c.goneAtTheDrop) f.onDrop = [&f] { f.removeFromDisk(f.drop); };
    f.dragWithTheMouse(f.drop);
    ASSERT_EQ(f.drags.size(), 1u) << c.name;
    // Counted before the queue runs, so it shows the check made directly after the drop.
    const size_t appliedAtOnce = f.collection->cleaned.size();
    EXPECT_EQ(appliedAtOnce, c.goneAtTheDrop ? 1u : 0u) << c.name << ": checked at once";
    if (c.goneAt >= 0) {
      // Checks due up to this time still find the file. With 4.9, only a check after 4.9 can
      // notice the removal.
      f.queue.runUntil(c.goneAt);
      f.removeFromDisk(f.drop);
    }
    f.queue.runUntil(60.0);
    // A check that kept rescheduling itself would leave an entry here.
    EXPECT_TRUE(f.queue.due.empty()) << c.name << ": the watch ends";
    // One call with one path; a second report of the same path would fail the comparison.
    const std::vector<QList<QByteArray>> expected =
        c.applied ? std::vector<QList<QByteArray>>{{f.pathOf(f.drop)}} : std::vector<QList<QByteArray>>{};
    EXPECT_EQ(f.collection->cleaned, expected) << c.name;
  }
}

TEST(DiagramDrag, ANewDragReplacesTheWatchAndNothingNotRemovableIsWatched) {
  DiskDragFixture f;
  f.dragWithTheMouse(f.drop);
  f.queue.runUntil(1.0);
  f.dragWithTheMouse(f.keep);
  // Its watch was replaced at 1.0, so this removal goes unreported although it falls within the
  // first drag's five seconds.
  f.removeFromDisk(f.drop);
  f.queue.runUntil(2.0);
  f.removeFromDisk(f.keep);
  f.queue.runUntil(60.0);
  EXPECT_EQ(f.collection->cleaned, std::vector<QList<QByteArray>>{{f.pathOf(f.keep)}});

  // A Trash item offers no move; whatever happens to it is not the drag's.
  f.onDrop = [&f] { f.removeFromDisk(f.inTrash); };
  f.dragWithTheMouse(f.inTrash);
  // The clock already stands at 60, so this leaves another 60 seconds for a watch to show itself.
  f.queue.runUntil(120.0);
  EXPECT_EQ(f.collection->cleaned.size(), 1u);
}

TEST(DraggedPathWatch, ReportsThePathOnceWhenItGoesWithinTheWatchAndEndsWithTheWatch) {
  TempDir dir;
  struct Case {
    const char* name;
    double goneAt;  // negative: never
    bool reported;
  };
  const Case cases[] = {
      {"already gone", 0.0, true},
      {"gone after a second", 1.0, true},
      {"gone at the last check", DraggedPathWatch::kWatchSeconds, true},
      {"gone after the last check", DraggedPathWatch::kWatchSeconds + 0.1, false},
      {"never gone", -1.0, false},
  };
  for (const Case& c : cases) {
    ManualMainQueue queue;
    std::vector<std::pair<QByteArray, double>> reports;
    // The report's time is the due time of the check that made it, as the queue sets its clock
    // before each run.
    DraggedPathWatch watch(queue.scheduler(), [&](const QByteArray& path) { reports.emplace_back(path, queue.now); });
    dir.writeFile("item");
    const QByteArray path = QByteArray::fromStdString(dir.file("item"));
    if (c.goneAt == 0.0) std::remove(path.constData());
    watch.watch(path);
    if (c.goneAt > 0.0) {
      // Stops just short, so that a check due exactly at goneAt runs after the removal. For the
      // last check, running up to kWatchSeconds itself would use it up while the file was still
      // there.
      queue.runUntil(c.goneAt - 0.01);
      std::remove(path.constData());
    }
    queue.runUntil(60.0);
    EXPECT_FALSE(watch.isWatching()) << c.name;
    EXPECT_TRUE(queue.due.empty()) << c.name;
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.name;
    if (!c.reported) continue;
    EXPECT_EQ(reports.front().first, path) << c.name;
    EXPECT_GE(reports.front().second, std::max(0.0, c.goneAt - 0.01)) << c.name;
    // A removal is noticed by the next check, at most one interval later.
    EXPECT_LE(reports.front().second, c.goneAt + DraggedPathWatch::kCheckSeconds) << c.name;
  }
}

TEST(DraggedPathWatch, ANewPathEndsTheWatchOfTheOldAndAGoneWatchChecksNothing) {
  TempDir dir;
  dir.writeFile("a");
  dir.writeFile("b");
  const QByteArray a = QByteArray::fromStdString(dir.file("a"));
  const QByteArray b = QByteArray::fromStdString(dir.file("b"));
  ManualMainQueue queue;
  std::vector<QByteArray> reports;
  int checks = 0;
  // Stands in for the watch's own disk test to count how often it looks.
  const auto exists = [&](const QByteArray& path) {
    ++checks;
    return QFile::exists(QFile::decodeName(path));
  };
  auto watch = std::make_unique<DraggedPathWatch>(
      queue.scheduler(), [&](const QByteArray& path) { reports.push_back(path); }, exists);
  watch->watch(a);
  queue.runUntil(1.0);
  watch->watch(b);
  std::remove(a.constData());
  queue.runUntil(2.0);
  EXPECT_TRUE(reports.empty()) << "the old path is no longer watched";
  std::remove(b.constData());
  queue.runUntil(3.0);
  EXPECT_EQ(reports, std::vector<QByteArray>{b});

  dir.writeFile("a");
  watch->watch(a);
  // The queue still holds work scheduled by the watch, which then has to run without it.
  watch.reset();
  // Counted after watch(), which may itself have looked at the disk.
  const int checksBefore = checks;
  queue.runUntil(60.0);
  EXPECT_EQ(checks, checksBefore) << "pending checks of a watch that is gone do nothing";
}

TEST(DiagramPasteboard, WritesItsOwnTypeThenTheTextsOnLinesOfTheirOwnAndNothingForNone) {
  struct Case {
    const char* name;
    std::vector<QByteArray> texts;
    QByteArray plainText;
  };
  const Case cases[] = {
      {"three texts", {"/a", "Trash item /b b", "/c"}, "/a\nTrash item /b b\n/c"},
      {"one text", {"/only"}, "/only"},
  };
  EXPECT_EQ(DiagramPasteboard::writablePasteboardTypes(),
            (QStringList{DiagramPasteboard::kDataType, DiagramPasteboard::kPlainTextType}));
  for (const Case& c : cases) {
    QMimeData data;
    ASSERT_TRUE(DiagramPasteboard::writeFilePaths(c.texts, data)) << c.name;
    EXPECT_EQ(data.formats(), DiagramPasteboard::writablePasteboardTypes()) << c.name;
    EXPECT_EQ(data.data(DiagramPasteboard::kPlainTextType), c.plainText) << c.name;
    EXPECT_EQ(data.text(), QString::fromUtf8(c.plainText)) << c.name;
  }
  QMimeData untouched;
  untouched.setData(QStringLiteral("text/x-other"), "kept");
  // An empty list is refused and leaves the data already there as it was.
  EXPECT_FALSE(DiagramPasteboard::writeFilePaths(std::vector<QByteArray>{}, untouched));
  EXPECT_EQ(untouched.formats(), QStringList{QStringLiteral("text/x-other")});
}

TEST(DiagramPasteboard, AwkwardNamesComeBackByteForByteAndAsFileAddresses) {
  // Names that break simple handling: quotes, a line break, shell syntax, a leading dash, a byte
  // that is not valid UTF-8, and characters with a meaning in URLs.
  const std::vector<QByteArray> paths = {
      "/t/say \"hi\" it's",
      "/t/two\nlines",
      "/t/$(touch /tmp/pwned)",
      "/t/-rf",
      QByteArray("/t/caf\xe9"),
      "/t/percent%20 #?",
  };
  QMimeData data;
  ASSERT_TRUE(DiagramPasteboard::writeFilePaths(paths, data));
  DiagramPasteboard::writeFileUrls(paths, data);
  // The texts cannot come from splitting the plain text at line breaks: the name with a break in
  // it would turn six paths into seven.
  EXPECT_EQ(DiagramPasteboard::textsFrom(data), paths);
  // What the Selected list reads from a drop.
  EXPECT_EQ(PathListCodec::read(data.data(PathListCodec::kDataType)), paths);
  const QList<QUrl> urls = data.urls();
  ASSERT_EQ(urls.size(), qsizetype(paths.size()));
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_TRUE(urls[qsizetype(i)].isLocalFile()) << i;
    // Compared as bytes from the encoded path, since a detour through QString could lose the lone
    // byte e9. A literal %20 in a name has to be encoded as %2520 to come back unchanged.
    EXPECT_EQ(QByteArray::fromPercentEncoding(urls[qsizetype(i)].path(QUrl::FullyEncoded).toLatin1()), paths[i]) << i;
  }
}
