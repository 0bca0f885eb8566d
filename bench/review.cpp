// Times the review sheet's list on 10,000 results of a finished removal,
// offscreen: every tenth item failed, every seventh succeeded with a
// warning, the others were removed. Prints one line:
//   items=N open_ms=X reload_ms=X toggle_ms=X expand_ms=X progress_ms=X paint_ms=X
// open_ms: the sheet made, given the finished run and painted once;
// reload_ms: the run's rows rebuilt and the outline reloaded and laid out;
// toggle_ms: a click on a row's check box, the item leaving the Selected
// list and the list reloading as the operations model asks; expand_ms: a
// 10,000-item section closed and opened again by its arrow and laid out;
// progress_ms: one progress report rendered (no outline reload); paint_ms:
// one full paint of the list's visible rows. Each figure is the best of the
// rounds (BENCH_ROUNDS, 3 by default); toggle, progress and paint take the
// median of many within a round.
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ScanTreeFixture.h"
#include "operations/CollectionAccessProtocol.h"
#include "operations/OperationItem.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "selected/OperationItemCellView.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListViewController.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class Work>
double timed(Work work) {
  const auto start = Clock::now();
  work();
  return msSince(start);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The Selected list: a check box's change reaches the sheet as a reload, as
// the operations model passes it on.
struct BenchCollection : CollectionAccessProtocol {
  std::weak_ptr<OperationsListViewRepresentationListener> sheet;
  void operationModelShowUI(OperationsManager&) override {}
  void operationModelDidStartAction(CollectionAction) override {}
  std::optional<QByteArray> askDestinationFolderForAction(CollectionAction) override { return std::nullopt; }
  void updateOnOperationComplete(const CreatedItemsMap&, const QList<QByteArray>&, const QList<QByteArray>&) override {}
  void setSelected(bool selected, FileSystemItem& item) override {
    item.setCollected(selected);
    if (auto listener = sheet.lock()) listener->viewRepresentationDidChangeItems();
  }
  void operationModelDidFinishWithUI(bool) override {}
};

const char* const kExtensions[] = {".txt", ".jpg", ".pdf", ".zip", ".mp3", ".cpp", ".png", ".mov", ""};

struct BenchRun {
  TreeFixture tree;
  std::vector<std::shared_ptr<OperationItem>> items;
};

// `count` files under /bench/docs; `failedEvery` items fail (0: none).
std::unique_ptr<BenchRun> makeRun(int count, int failedEvery, const std::shared_ptr<BenchCollection>& collection) {
  auto run = std::make_unique<BenchRun>();
  FolderSystemItem* root = run->tree.root("/bench");
  FolderSystemItem* docs = run->tree.folder(root, "docs");
  for (int at = 0; at < count; ++at) {
    const std::string name = "file " + std::to_string(at) + kExtensions[at % 9];
    FileSystemItem* file = run->tree.file(docs, name, 1000 + at);
    file->setCollected(true);
    run->items.push_back(std::make_shared<OperationItem>(ItemRef(run->tree.tree, file), collection));
  }
  for (int at = 0; at < count; ++at) {
    auto& item = run->items[static_cast<size_t>(at)];
    if (failedEvery && at % failedEvery == 0) {
      item->setResult(OperationResult::failed(Error{"com.zelvane", 1, "Operation not permitted", {}}), std::nullopt);
    } else if (at % 7 == 0) {
      item->setResult(OperationResult::success(WarningMessage{"Renamed", "now a 2"}), "/trash/files/" + item->name().toUtf8());
    } else {
      item->setResult(OperationResult::success(), "/trash/files/" + item->name().toUtf8());
    }
  }
  return run;
}

struct Sheet {
  std::shared_ptr<RemoveListViewController> controller = std::make_shared<RemoveListViewController>();
  std::shared_ptr<OperationsListViewRepresentation> representation;
  ReviewOpearionsOutlineView& outline() { return *controller->outlineView; }
  void paint() { outline().viewport()->repaint(); }
};

void showSheet(Sheet& sheet, const BenchRun& run) {
  sheet.representation = std::make_shared<OperationsListViewRepresentation>(run.items);
  sheet.representation->update(OperationsManagerState::completed(1, 1, 1), run.items, QByteArray("/trash/files"));
  QWidget* view = sheet.controller->view();
  view->resize(1340, 880);
  sheet.outline().setGeometry(0, 0, 1340, 880);
  sheet.controller->setModelViewRepresentation(sheet.representation);
  view->show();
  QApplication::processEvents();
  sheet.paint();
}

void click(QWidget* viewport, const QPoint& at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, {}, {});
  QApplication::sendEvent(viewport, &release);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3);
  constexpr int kItems = 10000;

  double open = 1e9, reload = 1e9, toggle = 1e9, expand = 1e9, progress = 1e9, paint = 1e9;
  for (int round = 0; round < rounds; ++round) {
    auto collection = std::make_shared<BenchCollection>();
    const auto run = makeRun(kItems, 10, collection);
    Sheet sheet;
    collection->sheet = sheet.controller;
    open = std::min(open, timed([&] { showSheet(sheet, *run); }));

    reload = std::min(reload, timed([&] {
                        sheet.representation->update(OperationsManagerState::completed(1, 1, 1), run->items, QByteArray("/trash/files"));
                        QApplication::processEvents();
                      }));

    std::vector<double> toggles;
    const QModelIndex firstFailed = sheet.outline().model()->index(0, 0, sheet.outline().model()->index(0, 0));
    const QRect box = OperationItemCellView::checkboxRect(sheet.outline().visualRect(firstFailed));
    for (int at = 0; at < 21; ++at) {
      toggles.push_back(timed([&] {
        click(sheet.outline().viewport(), box.center());
        QApplication::processEvents();
        sheet.paint();
      }));
    }
    toggle = std::min(toggle, median(toggles));

    std::vector<double> reports;
    for (int at = 0; at < 101; ++at) {
      reports.push_back(timed([&] { sheet.representation->setState(OperationsManagerState::inProgress(at / 100.0)); }));
    }
    progress = std::min(progress, median(reports));

    std::vector<double> paints;
    for (int at = 0; at < 21; ++at) paints.push_back(timed([&] { sheet.paint(); }));
    paint = std::min(paint, median(paints));

    // A section of 10,000 removed items below one failed item.
    auto bigCollection = std::make_shared<BenchCollection>();
    const auto bigRun = makeRun(kItems + 1, kItems + 1, bigCollection);
    Sheet big;
    showSheet(big, *bigRun);
    QApplication::processEvents();
    const QModelIndex removed = big.outline().model()->index(1, 0);
    expand = std::min(expand, timed([&] {
                        for (int turn = 0; turn < 2; ++turn) {
                          const QRect header = big.outline().visualRect(removed);
                          click(big.outline().viewport(), header.topLeft() + QPoint(44, header.height() / 2));
                          QApplication::processEvents();
                          big.paint();
                        }
                      }));
    if (!big.outline().isExpanded(removed)) std::fprintf(stderr, "the section did not open again\n");
  }
  std::printf("items=%d open_ms=%.2f reload_ms=%.2f toggle_ms=%.2f expand_ms=%.2f progress_ms=%.3f paint_ms=%.2f\n",
              kItems, open, reload, toggle, expand, progress, paint);
  return 0;
}
