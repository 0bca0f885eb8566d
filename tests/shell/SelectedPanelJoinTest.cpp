#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScannedSmallTree.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "diagram/RadialView.h"
#include "foundation/PathListCodec.h"
#include "lists/BiggestFilesViewController.h"
#include "runtime/NotificationCenter.h"
#include "scan/FileSystemItem.h"
#include "selected/CollectionDropView.h"
#include "selected/DoCollectionController.h"
#include "selected/DropView.h"
#include "selected/ReviewSheet.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedPanelView.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/MainWindowContent.h"
#include "shell/NoScannedVolumeViewController.h"
#include "uikit/AttributedTextField.h"

namespace {

// The count half of the footer: its number and its unit ("1", "Item").
QString footerCountShown(DoCollectionController& collection) {
  QWidget* half = collection.sizeController()->vc().rightContainerView();
  const auto* value = half->findChild<AttributedTextField*>(QStringLiteral("sizeField"));
  const auto* unit = half->findChild<AttributedTextField*>(QStringLiteral("sizeMetrixField"));
  if (!value || !unit) return {};
  return value->stringValue() + QLatin1Char(' ') + unit->stringValue();
}

// Drags `paths` in the list's own format onto `target` and drops them there.
bool dropPathsOn(QWidget& target, const std::vector<QByteArray>& paths) {
  QMimeData data;
  PathListCodec::writeToMimeData(data, QString::fromLatin1(PathListCodec::kDataType), paths);
  const QPoint centre = target.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(centre), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &drop);
  return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

// Drags `paths` in the list's own format over the window to `point`, in the
// window's coordinates, and drops them there, delivered through the window
// as the platform delivers a drag. The drop's action, none when refused.
Qt::DropAction dropPathsAtWindowPoint(QWidget& window, QPoint point, const std::vector<QByteArray>& paths) {
  QMimeData data;
  PathListCodec::writeToMimeData(data, QString::fromLatin1(PathListCodec::kDataType), paths);
  QWindow* handle = window.windowHandle();
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &enter);
  QDragMoveEvent move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &move);
  QDropEvent drop(QPointF(point), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The whole main window, offscreen, after a scan of a small temporary tree.
class SelectedPanelJoin : public ::testing::Test {
 protected:
  SelectedPanelJoin() {
    shown_.nib->window().resize(1300, 820);
    shown_.show();
  }

  void scan() { scanSmallTree(nib(), dir_); }

  MainNib& nib() { return *shown_.nib; }
  DoCollectionController& collection() { return *nib().collection(); }
  QWidget* footerContainer() { return nib().selectedPanel()->selectedInfoContainer(); }

  ShownMainNib shown_;
  TempDir dir_;
};

// Waking put the footer into the panel and joined it to the list's count
// and size; the biggest-files list reaches the same list.
TEST_F(SelectedPanelJoin, AListRowSelectedShowsInTheFooterAndDeselectAllEmptiesIt) {
  ASSERT_NE(collection().sizeController(), nullptr);
  EXPECT_TRUE(footerContainer()->isAncestorOf(collection().sizeController()->view()));
  EXPECT_FALSE(footerContainer()->isVisible()) << "an empty list shows no footer";
  ASSERT_NO_FATAL_FAILURE(scan());
  EXPECT_EQ(nib().selectedPanel()->mainActionButton()->title().toStdString(), "Review & Remove");

  BiggestFilesViewController& biggest = *nib().rightPane()->biggestList();
  ASSERT_EQ(biggest.displayFiles().size(), 3u);
  FileSystemItem* movie = biggest.displayFiles().front();
  ASSERT_EQ(movie->getFullPath(), QByteArray::fromStdString(dir_.file("movie.mp4")));
  biggest.setClickedRow(0);
  biggest.performMenuAction(BiggestFilesViewController::MenuAction::selectDeselect);
  processEventsUntil([&] { return footerCountShown(collection()) == QStringLiteral("1 Item"); });

  ASSERT_EQ(collection().items(), std::vector<FileSystemItem*>{movie});
  EXPECT_TRUE(movie->isCollected()) << "the diagram and the lists draw it as collected";
  EXPECT_TRUE(footerContainer()->isVisible());
  EXPECT_EQ(footerCountShown(collection()).toStdString(), "1 Item");

  nib().item(QStringLiteral("deselectAllMenuItem"))->trigger();
  processEventsUntil([&] { return !footerContainer()->isVisible(); });
  EXPECT_TRUE(collection().items().empty());
  EXPECT_FALSE(movie->isCollected());
  EXPECT_FALSE(footerContainer()->isVisible());
}

// The panel lies in a drop view that hands drops to the list; the list's
// own drop area is registered with it yet stays hidden.
TEST_F(SelectedPanelJoin, PathsDroppedOnThePanelJoinTheList) {
  auto* dropView = qobject_cast<DropView*>(nib().selectedPanel()->parentWidget());
  ASSERT_NE(dropView, nullptr);
  EXPECT_TRUE(nib().mainContent().sidePanel()->isAncestorOf(dropView));
  CollectionDropView* dropArea = nib().selectedPanel()->dropView();
  EXPECT_EQ(dropArea->controller(), std::static_pointer_cast<CollectionProtocol>(nib().collection()));
  EXPECT_TRUE(dropArea->registeredTypes().isEmpty());
  ASSERT_NO_FATAL_FAILURE(scan());

  const QByteArray notes = QByteArray::fromStdString(dir_.file("notes.txt"));
  const QByteArray docs = QByteArray::fromStdString(dir_.file("docs"));
  EXPECT_FALSE(dropPathsOn(*dropView, {QByteArrayLiteral("/no/such/path")})) << "nothing there to take";
  ASSERT_TRUE(dropPathsOn(*dropView, {notes, docs}));
  EXPECT_TRUE(collection().items().empty()) << "the add waits until the drop has returned";
  // The add and the footer's refresh each come from the event loop; a busy
  // machine may take a while to run them.
  processEventsUntil([&] { return footerCountShown(collection()) == QStringLiteral("2 Items"); });

  std::vector<QByteArray> listed;
  for (FileSystemItem* item : collection().items()) listed.push_back(item->getFullPath());
  EXPECT_EQ(listed, (std::vector<QByteArray>{notes, docs}));
  EXPECT_EQ(footerCountShown(collection()).toStdString(), "2 Items");
  EXPECT_TRUE(dropArea->isHidden());
}

// A drag from the list hides the footer and the list grows into its place;
// a drop where the footer was, on the list or on the button, joins the list
// all the same, as a move, since the drag comes from inside the window.
TEST_F(SelectedPanelJoin, DuringADragTheListTheFooterAreaAndTheButtonAllTakeTheDrop) {
  writeBlocksFile(dir_.file("song.ogg"), 5);
  ASSERT_NO_FATAL_FAILURE(scan());
  BiggestFilesViewController& biggest = *nib().rightPane()->biggestList();
  biggest.setClickedRow(0);
  biggest.performMenuAction(BiggestFilesViewController::MenuAction::selectDeselect);
  ASSERT_TRUE(processEventsUntil([&] { return footerContainer()->isVisible(); }));
  processEventsFor(20);

  QWidget& window = nib().window();
  const auto centreInWindow = [&](QWidget* widget) { return widget->mapTo(&window, widget->rect().center()); };
  struct Case {
    const char* where;
    QPoint point;
    const char* dropped;
  };
  const Case cases[] = {
      {"where the footer was", centreInWindow(footerContainer()), "notes.txt"},
      {"on the list", centreInWindow(nib().mainContent().rightPaneContainer()), "song.ogg"},
      {"on the button", centreInWindow(nib().selectedPanel()->mainActionButton()), "docs/report.pdf"},
  };
  for (const Case& c : cases) {
    collection().setIsDragging(true);
    ASSERT_TRUE(processEventsUntil([&] { return !footerContainer()->isVisible(); })) << c.where;
    processEventsFor(20);
    if (c.point == cases[0].point) {
      EXPECT_TRUE(nib().mainContent().rightPaneContainer()->isAncestorOf(window.childAt(c.point)))
          << "the list has grown into the footer's place";
    }
    const QByteArray path = QByteArray::fromStdString(dir_.file(c.dropped));
    EXPECT_EQ(dropPathsAtWindowPoint(window, c.point, {path}), Qt::MoveAction) << c.where;
    collection().setIsDragging(false);
    EXPECT_TRUE(processEventsUntil([&] {
      const std::vector<FileSystemItem*> items = collection().items();
      return std::any_of(items.begin(), items.end(), [&](FileSystemItem* item) { return item->getFullPath() == path; });
    })) << c.where;
  }
  EXPECT_EQ(collection().items().size(), 4u);
}

// Delete where a list or the diagram has the keyboard, the Remove menu
// item's own shortcut and the panel's button open the review only when
// something is listed; with nothing listed the button is disabled and
// nothing starts.
TEST_F(SelectedPanelJoin, ReviewOpensOnlyWithSomethingListed) {
  ASSERT_NO_FATAL_FAILURE(scan());
  QWidget& window = nib().window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  SelectedCommands& commands = collection().commands();
  RemoveAndReviewButton* button = nib().selectedPanel()->mainActionButton();
  const auto keyIn = [](QWidget* view, QKeySequence keys) {
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    QTest::keySequence(view, keys);
  };
  const auto folderBrowser = [&]() -> QWidget* {
    nib().rightPane()->switchList(0);
    for (auto* list : nib().rightPane()->filesContainer()->findChildren<QAbstractItemView*>()) {
      if (list->isVisible() && list->focusPolicy() != Qt::NoFocus) return list;
    }
    return nullptr;
  };
  QWidget* diagram = nib().mainContent().radialView();
  const struct {
    const char* name;
    std::function<void()> act;
  } triggers[] = {
      {"Delete in the folder browser", [&] { keyIn(folderBrowser(), QKeySequence(Qt::Key_Delete)); }},
      {"Delete in the diagram", [&] { keyIn(diagram, QKeySequence(Qt::Key_Delete)); }},
      {"Remove's own shortcut", [&] { keyIn(diagram, QKeySequence(Qt::CTRL | Qt::Key_Backspace)); }},
      {"the panel's button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
  };
  BiggestFilesViewController& biggest = *nib().rightPane()->biggestList();
  for (const bool listed : {false, true}) {
    for (const auto& trigger : triggers) {
      SCOPED_TRACE(testing::Message() << trigger.name << (listed ? ", one item listed" : ", nothing listed"));
      if (listed && collection().items().empty()) {
        biggest.setClickedRow(0);
        biggest.performMenuAction(BiggestFilesViewController::MenuAction::selectDeselect);
        ASSERT_TRUE(processEventsUntil([&] { return collection().items().size() == 1; }));
      }
      EXPECT_EQ(button->isEnabled(), listed);
      ASSERT_NO_FATAL_FAILURE(trigger.act());
      processEventsFor(20);
      EXPECT_EQ(commands.operationsManager() != nullptr, listed);
      if (!commands.operationsManager()) continue;
      EXPECT_EQ(commands.operationsManager()->items().size(), 1u);
      ASSERT_TRUE(processEventsUntil([&] { return collection().isReviewWindowVisible(); }));
      commands.removeListPresenter()->dismiss();
      ASSERT_TRUE(processEventsUntil([&] { return !commands.operationsManager(); }));
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
  }
}

}  // namespace
