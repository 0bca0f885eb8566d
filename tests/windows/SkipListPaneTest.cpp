/*
 * Drives the skip-list pane the way a user would: choosing folders, dropping files, selecting a
 * row and hovering over a cell. Chosen and dropped paths leave the pane through its pathsCollected
 * signal, and the tests check that its own table model still has zero rows afterwards. Lambdas
 * take the place of the folder chooser and of the action that reveals a path, so what the pane
 * asks for can be counted and compared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "TempDir.h"
#include "uikit/WidgetTestSupport.h"
#include "windows/PreferencesSkipListView.h"
#include "windows/SkipListPathCellView.h"
#include "windows/SkipListPathRowView.h"

namespace {

TEST(SkipListPane, ChosenPathsAreCollectedButNeverListedAndCancelDoesNothing) {
  PreferencesSkipListView pane;
  QSignalSpy collected(&pane, &PreferencesSkipListView::pathsCollected);
  struct Case {
    const char* name;
    std::optional<QStringList> answer;
    int reports;
  };
  // Two folders must give one signal that carries both paths, not one signal per path. An empty
  // optional means the chooser was cancelled and must give no signal.
  for (const Case& each : {Case{"two folders", QStringList{"/tmp/a", "/tmp/b"}, 1}, Case{"cancelled", std::nullopt, 0}}) {
    SCOPED_TRACE(each.name);
    collected.clear();
    int asked = 0;
    // The lambda refers to this pass's locals, so a new one is installed before each click on the
    // add button.
    pane.setPathChooser([&](QWidget* parent) {
      ++asked;
      EXPECT_EQ(parent, &pane);
      return each.answer;
    });
    pane.addBtn()->click();
    EXPECT_EQ(asked, 1);
    // This has to stop the test on a wrong count, because first() below needs a recorded signal.
    ASSERT_EQ(collected.count(), each.reports);
    if (each.reports) {
      EXPECT_EQ(collected.first().first().toStringList(), *each.answer);
    }
    EXPECT_EQ(pane.tableView()->model()->rowCount(), 0);
  }
  pane.removeBtn()->click();
  EXPECT_EQ(pane.tableView()->model()->rowCount(), 0);
}

TEST(SkipListPane, ADropOfFilesIsTakenAsACopyAndLeavesTheTableEmpty) {
  TempDir dir;
  const QString folder = dir.qpath() + QStringLiteral("/inner");
  QDir().mkpath(folder);
  PreferencesSkipListView pane;
  pane.resize(300, 200);
  QSignalSpy collected(&pane, &PreferencesSkipListView::pathsCollected);
  QMimeData data;
  // The first URL steps out of the folder and back in, so the expected plain folder path shows
  // that dropped paths are cleaned before they are reported, in the order they came.
  data.setUrls({QUrl::fromLocalFile(folder + QStringLiteral("/../inner")), QUrl::fromLocalFile(dir.qpath())});

  // The drag offers both move and copy. The pane has to settle on copy, since a drag source may
  // delete its originals after a move.
  QDragEnterEvent enter(QPoint(50, 50), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&pane, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

  QDropEvent drop(QPointF(50, 50), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&pane, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  ASSERT_EQ(collected.count(), 1);
  EXPECT_EQ(collected.first().first().toStringList(), (QStringList{folder, dir.qpath()}));
  EXPECT_EQ(pane.tableView()->model()->rowCount(), 0);
}

TEST(SkipListPane, RowsAreWhiteWithAGreyBottomLineAndPaleBlueWhenSelected) {
  PreferencesSkipListView pane;
  auto* row = static_cast<SkipListPathRowView*>(pane.rowViewForRow(0));
  EXPECT_EQ(pane.rowViewForRow(1), row) << "one row view is reused";
  EXPECT_EQ(row->objectName(), "SkipListPathRowView");
  row->resize(120, PreferencesSkipListView::rowHeight);
  struct Case {
    bool selected;
    QColor body, bottom;
  };
  for (const Case& each : {Case{false, Qt::white, QColor(246, 246, 246)},
                           Case{true, QColor(231, 243, 255), QColor(231, 243, 255)}}) {
    row->setSelected(each.selected);
    const QImage drawn = rendered(*row);
    EXPECT_EQ(drawn.pixelColor(60, 0), each.body) << each.selected;
    EXPECT_EQ(drawn.pixelColor(60, 28), each.body) << each.selected;
    EXPECT_EQ(drawn.pixelColor(60, 29), each.bottom) << each.selected;
  }
  EXPECT_EQ(pane.tableView()->verticalHeader()->defaultSectionSize(), 30);
}

TEST(SkipListPane, ACellShowsItsRevealButtonOnlyUnderThePointerAndRevealsItsPath) {
  ShownWindow window(QSize(400, 100));
  window.activate();
  // The pointer starts outside the 300 by 30 cell, otherwise the cell could count as hovered from
  // the outset.
  movePointer(*window, QPoint(350, 80));
  PreferencesSkipListView pane;
  auto* cell = qobject_cast<SkipListPathCellView*>(pane.viewForTableColumn(0, 0));
  ASSERT_NE(cell, nullptr);
  // Giving a widget a new parent hides it, which is why show() follows.
  cell->setParent(window.get());
  cell->setGeometry(0, 0, 300, 30);
  cell->show();
  std::vector<QUrl> revealed;
  cell->setRevealer([&](const QUrl& url, QWidget*) { revealed.push_back(url); });

  cell->revealPath();
  EXPECT_TRUE(revealed.empty()) << "no path, nothing to reveal";
  cell->configure(QStringLiteral("/tmp"));
  EXPECT_EQ(cell->pathLabel()->text(), "/tmp");

  EXPECT_FALSE(cell->openBtn()->isVisible());
  // The cell sits at the window's origin, so (20, 15) is inside it in both cell and window
  // coordinates.
  placePointer(cell->mapToGlobal(QPoint(20, 15)));
  movePointer(*window, QPoint(20, 15));
  EXPECT_TRUE(cell->isHovered());
  EXPECT_TRUE(cell->openBtn()->isVisible());
  cell->openBtn()->click();
  EXPECT_EQ(revealed, (std::vector<QUrl>{QUrl::fromLocalFile("/tmp")}));

  placePointer(window->mapToGlobal(QPoint(350, 80)));
  movePointer(*window, QPoint(350, 80));
  EXPECT_FALSE(cell->isHovered());
  EXPECT_FALSE(cell->openBtn()->isVisible());
}

}  // namespace
