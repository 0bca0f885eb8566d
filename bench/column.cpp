// Scans one folder (by default 200,000 files of mixed extensions in one
// folder, made once under $TMPDIR), shows it in the folder browser of the
// right pane offscreen, wired to a radial diagram, and prints one line:
//   rows=N open_ms=X refresh_ms=X sort2999_ms=X paint_p99_ms=X selectall_ms=X
//   preview_ms=X preview_all_ms=X pane_frame_ms=X
// open: rows, model and first paint of the first column; refresh: the
// scan-time refresh keeping a selection, with its paint; sort2999: the
// content structure of a 2,999-entry folder; paint_p99: paints after jumps
// through the list; selectall: all rows selected by the user until the
// browser and the diagram took the selection and the column painted;
// preview_ms and preview_all_ms: the preview panel given a large photo, and
// given all the folder's rows (see PreviewTimings.h); pane_frame: the 99th
// percentile of the frames of the right pane's slide from an entry's
// overview into the results with this column in them (each frame: the
// animation's step, the layout and the window's paint).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "PreviewTimings.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "lists/FolderContentStructureImpl.h"
#include "lists/FolderOutlineView.h"
#include "lists/OutlineBrowserDiagram.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/RadialBrowserDiagram.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"
#include "shell/NoScannedVolumeViewController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFiles = 200000;
constexpr int kJumps = 400;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The default folder, made once: 200,000 files with mixed extensions, every
// 50th with some content.
std::string defaultFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/trevant-bench-column";
  const std::string done = folder + ".done";
  if (access(done.c_str(), F_OK) == 0) return folder;
  mkdir(folder.c_str(), 0755);
  static const char* const extensions[] = {".txt", ".jpg", ".png", ".mp4", ".pdf", ".cpp", ".zip", ".mp3", ".json", ".html"};
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = folder + "/file" + std::to_string(i * 7919 % kFiles) + extensions[i % 10];
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) continue;
    if (i % 50 == 0) {
      const std::string content(100 + i % 3000, 'x');
      (void)!write(fd, content.data(), content.size());
    }
    close(fd);
  }
  close(open(done.c_str(), O_CREAT | O_WRONLY, 0644));
  return folder;
}

FolderSystemItem* scan(CModel& model, const std::string& path) {
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  NotificationObserverScope observers;
  observers.observe("FinishWalkingVolume", [](const Notification&) { QCoreApplication::quit(); });
  model.StartWalkWithPath(QByteArray::fromStdString(path), 0, nullptr);
  QApplication::exec();
  return model.getRootItem();
}

// The main window as the diagram sees it: only the right pane.
struct PaneOnlyWindow : DiagramTreeController {
  std::shared_ptr<NoScannedVolumeViewController> pane;
  std::shared_ptr<DiagramCollection> getCollection() override { return nullptr; }
  std::optional<QByteArray> getProcessingVol() const override { return std::nullopt; }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override { return pane; }
  int scanningStateObserverState() const override { return 0; }
  void doScanFolder(const QByteArray&) override {}
};

// Passes the browser's selection to the diagram and notes that it came.
struct NotingDiagram : OutlineBrowserDiagram {
  RadialBrowserDiagram radial;
  size_t lastCount = 0;
  bool told = false;
  explicit NotingDiagram(std::weak_ptr<RadialController> controller) : radial(std::move(controller)) {}
  void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* from) override {
    radial.selectItems(items, from);
    lastCount = items.size();
    told = true;
  }
};

double sort2999Milliseconds() {
  auto tree = ItemTree::create();
  auto* folder = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/sort", nullptr, 0, 0, false, false);
  tree->setRoot(folder);
  std::mt19937 random(7);
  for (int i = 0; i < 2999; ++i) {
    const std::string name = "n" + std::to_string(random()) + (i % 3 ? ".txt" : ".JPG");
    FileSystemItem::initWithPathSize(tree->mainArena(), name, folder, random() % 100000, 0, false, false);
  }
  folder->calctotalsizeex();
  std::vector<double> times;
  for (int round = 0; round < 9; ++round) {
    FolderContentStructureImpl structure;
    const auto start = Clock::now();
    structure.updateWith(ScannedFolderRoot::make(folder));
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

// Steps the switch animation frame by frame, 16 ms of its clock apart,
// timing each step with its layout and paint.
double paneFrameP99Milliseconds(NoScannedVolumeViewController& pane, QWidget& container, FolderSystemItem* root,
                                qint64& animationNow) {
  pane.updateWithItem(std::make_shared<TopLevelItem>(root->getFullPath(), QStringLiteral("bench"), 0, 0, 0), false);
  container.repaint();
  QCoreApplication::processEvents();
  pane.animateSwitchToScannedStateWithItem(ScannedFolderRoot::make(root));
  std::vector<double> frames;
  while (pane.isAnimating()) {
    const auto start = Clock::now();
    animationNow += 16;
    pane.tickAnimations();
    QCoreApplication::sendPostedEvents();
    container.repaint();
    frames.push_back(millisecondsSince(start));
  }
  std::sort(frames.begin(), frames.end());
  return frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
}

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [FOLDER]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string folder = argc == 2 ? std::string(argv[1]) : defaultFolder();
  CModel model;
  FolderSystemItem* root = scan(model, folder);
  if (!root) return 1;

  auto window = std::make_shared<PaneOnlyWindow>();
  qint64 animationNow = 0;
  window->pane = NoScannedVolumeViewController::create({}, [&animationNow] { return animationNow; });
  auto radial = std::make_shared<RadialController>();
  radial->setTreeController(window);
  radial->awakeFromNib();
  radial->initRadialParameters(QRectF(0, 0, 800, 800));
  window->pane->temp_assignWithRadialController(radial);
  auto diagram = std::make_shared<NotingDiagram>(radial);
  OutlineColumnsController& browser = *window->pane->outlineBrowser();
  browser.setSelectionDiagram(diagram);
  QWidget container;
  container.resize(1000, 800);
  window->pane->addToContainer(&container);
  container.show();
  window->pane->updateWithItem(ScannedFolderRoot::make(root), false);
  radial->setRoot(ScannedFolderRoot::make(root));
  browser.setWithRoot(nullptr, nullptr);
  QCoreApplication::processEvents();

  // Open: the first column gets the folder's rows and paints.
  auto start = Clock::now();
  browser.setWithRoot(root, nullptr);
  OutlineListConrtoller& column = *browser.rootVC();
  QTreeView& outline = *column.outlineView();
  outline.viewport()->repaint();
  const double openMs = millisecondsSince(start);
  const int rows = column.model().rowCount();

  // A selection the user made, kept through a scan-time refresh.
  QItemSelectionModel& selection = *outline.selectionModel();
  selection.select(QItemSelection(column.model().index(10, 0), column.model().index(20, 0)),
                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QCoreApplication::processEvents();
  start = Clock::now();
  column.show(column.item(), ColumnAvailability::available(), true);
  outline.viewport()->repaint();
  const double refreshMs = millisecondsSince(start);

  const double sortMs = sort2999Milliseconds();

  // Paints after jumps to rows not shown before.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> row(0, std::max(rows - 1, 0));
  std::vector<double> paints;
  for (int jump = 0; jump < kJumps && rows > 0; ++jump) {
    outline.scrollTo(column.model().index(row(random), 0), QAbstractItemView::PositionAtTop);
    start = Clock::now();
    outline.viewport()->repaint();
    paints.push_back(millisecondsSince(start));
  }
  std::sort(paints.begin(), paints.end());
  const double paintP99 = paints.empty() ? 0.0 : paints[paints.size() * 99 / 100];

  // Select all: the browser reports on the next turn of the event loop.
  diagram->told = false;
  start = Clock::now();
  outline.selectAll();
  while (!diagram->told) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  outline.viewport()->repaint();
  const double selectAllMs = millisecondsSince(start);
  std::fprintf(stderr, "select all: the diagram was given %zu items\n", diagram->lastCount);

  const double paneFrameP99 = paneFrameP99Milliseconds(*window->pane, container, root, animationNow);

  const std::vector<FileSystemItem*> allRows(root->childrenArray().begin(), root->childrenArray().end());
  const std::optional<PreviewTimings::Figures> preview = PreviewTimings::measure(allRows);
  if (!preview) return 1;
  std::printf(
      "rows=%d open_ms=%.2f refresh_ms=%.2f sort2999_ms=%.2f paint_p99_ms=%.2f selectall_ms=%.2f preview_ms=%.2f "
      "preview_all_ms=%.2f pane_frame_ms=%.2f\n",
      rows, openMs, refreshMs, sortMs, paintP99, selectAllMs, preview->previewMs, preview->previewAllMs, paneFrameP99);
  return 0;
}
