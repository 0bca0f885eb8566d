/*
 * Feeds hand-built Qt drag, drop and mouse events to the Selected list's widgets and checks what
 * they accept, which drop action they answer and what the list then holds. The fixture builds a
 * scanned tree, roots a radial controller on it and gives that to the collection controller, which
 * the drop views ask about a drag and whose highlight and dragging flags they share. Accepting a
 * drop merely queues the add, so a test that looks for new items has to run the event loop first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/RadialController.h"
#include "foundation/PathListCodec.h"
#include "foundation/RateDialog.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/CollectionDropView.h"
#include "selected/DoCollectionController.h"
#include "selected/DragButton.h"
#include "selected/DropView.h"
#include "selected/FilesDraggableView.h"
#include "settings/UserDefaults.h"
#include "uikit/AttributedTextField.h"

namespace {

// The Selected list over a scanned tree on the volume "/":
// /scan/a/{a1, a2}, /scan/.hidden, /scan/b, and the system folder /usr.
struct SelectedDragFixture : TreeFixture {
  // The controllers come from their member initialisers, so they exist before this body runs. The
  // body completes the tree before wrapping it as a root, and connects the collection last.
  SelectedDragFixture() {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    // Comes after the fresh defaults are installed, so that a value cached by an earlier test,
    // such as hidden items being allowed, does not carry over into this one.
    RateDialog::resetCachedValuesForTesting();
    top = volume(1'000'000, 500'000, "/");
    scan = folder(top, "scan");
    a = folder(scan, "a");
    a1 = file(a, "a1", 100);
    file(a, "a2", 100);
    hidden = file(scan, ".hidden", 10, true);
    b = file(scan, "b", 50);
    unselectable = folder(top, "usr");
    finish(top);
    radial->setRoot(ScannedFolderRoot::make(top), true, false);
    collection->setRadialController(radial);
  }
  // The standard defaults are static and would outlive the fixture, so the store installed by the
  // constructor is taken out again.
  ~SelectedDragFixture() { UserDefaults::setStandard(nullptr); }

  // The returned data has no parent and belongs to the caller, who wraps it in a unique_ptr. It
  // must outlive the events built on it, because a Qt drop event keeps just the pointer.
  static QMimeData* dragOf(const std::vector<QByteArray>& paths) {
    auto* data = new QMimeData;
    data->setData(PathListCodec::kDataType, PathListCodec::write(paths));
    return data;
  }

  // Pointers into the tree, set in the constructor body. Tests compare them with the controller's
  // items by address, so a match means the very same tree item and not merely an equal path.
  VolumeSystemItem* top;
  FolderSystemItem* scan;
  FolderSystemItem* a;
  FileSystemItem* a1;
  FileSystemItem* hidden;
  FileSystemItem* b;
  FileSystemItem* unselectable;
  std::shared_ptr<RadialController> radial = std::make_shared<RadialController>();
  std::shared_ptr<DoCollectionController> collection = std::make_shared<DoCollectionController>();
};

// Ignoring the event first makes the result depend on this delivery alone. An event may be sent
// twice: one already accepted by a connected view is later given to an unconnected one, and would
// otherwise still read as accepted.
template <typename Event>
bool deliverDrag(QWidget& view, Event& event) {
  event.ignore();
  // QWidget::event is protected while QObject::event is public and virtual, so the cast reaches
  // the view's own handler. The call bypasses QApplication, so neither event filters nor parent
  // widgets get a chance to answer.
  static_cast<QObject&>(view).event(&event);
  return event.isAccepted();
}

// Offers both copy and move and returns whether the view took the drop. A taken drop must answer
// copy, so this suits drags from elsewhere; with the controller's dragging flag set the answer
// would be move and the check would fail. The action of a refused drop is not checked.
bool dropOnPanel(QWidget& view, const QMimeData& data) {
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  const bool taken = deliverDrag(view, drop);
  EXPECT_TRUE(!taken || drop.dropAction() == Qt::CopyAction);
  return taken;
}

TEST(SelectedDrag, TheDropTakesDataOnlyWhenAPathNamesAnItemTheListWouldAdd) {
  SelectedDragFixture f;
  // Collecting folder a up front is what makes /scan/a/a1 an item inside a listed folder in the
  // table below.
  f.a->setCollected(true);
  struct Case {
    const char* name;
    QByteArray data;
    bool taken;
  };
  const auto paths = [](std::vector<QByteArray> list) { return PathListCodec::write(list); };
  // One takeable path is enough: /scan/b carries the second row although the volume and an unknown
  // path stand beside it. Parsing is stricter, since the malformed row also names /scan/b but is
  // refused whole because of the number after it. The relative row differs from a valid path by
  // just the leading slash.
  const Case cases[] = {
      {"a file and a folder", paths({"/scan/b", "/scan/a"}), true},
      {"one takeable among refused", paths({"/", "/scan/gone", "/scan/b"}), true},
      {"the volume", paths({"/"}), false},
      {"unknown paths", paths({"/scan/gone", "/elsewhere"}), false},
      {"inside a listed folder", paths({"/scan/a/a1"}), false},
      {"hidden while hidden items are not allowed", paths({"/scan/.hidden"}), false},
      {"unselectable", paths({f.unselectable->getFullPath()}), false},
      {"malformed", R"(["/scan/b", 1])", false},
      {"relative", R"(["scan/b"])", false},
      {"empty", "", false},
  };
  DropView view;
  view.setMcontr(f.collection);
  // The event loop does not run between cases, so the adds queued by the taken rows leave the list
  // as it was and the order of the rows does not matter.
  for (const Case& c : cases) {
    QMimeData data;
    data.setData(PathListCodec::kDataType, c.data);
    EXPECT_EQ(dropOnPanel(view, data), c.taken) << c.name;
    EXPECT_FALSE(f.collection->shouldDrawHighLite()) << c.name;
  }
  // The same path was refused in the table above. The view and controller are unchanged, which
  // shows that the setting is consulted at the time of the drop.
  RateDialog::setAllowRemovingHiddenFiles(true);
  QMimeData hiddenDrop;
  hiddenDrop.setData(PathListCodec::kDataType, paths({"/scan/.hidden"}));
  EXPECT_TRUE(dropOnPanel(view, hiddenDrop)) << "hidden items allowed";
}

TEST(SelectedDrag, TheDropAnswersBeforeAnythingIsAddedAndTheAddRunsFromTheEventLoop) {
  SelectedDragFixture f;
  std::unique_ptr<QMimeData> data(SelectedDragFixture::dragOf({"/scan/b", "/scan/gone"}));
  // The result follows the order of the given paths and leaves out what cannot be taken: of four
  // paths, the unknown one and the volume fall away, leaving b and then a. Here a is not collected
  // yet, so it qualifies.
  EXPECT_EQ(f.collection->itemsTakenByFilePaths({"/scan/b", "/scan/gone", "/", "/scan/a"}),
            (std::vector<FileSystemItem*>{f.b, f.a}));
  DropView view;
  view.setMcontr(f.collection);
  ASSERT_TRUE(dropOnPanel(view, *data));
  EXPECT_FALSE(f.b->isCollected()) << "nothing is added while the drop is answered";
  EXPECT_TRUE(f.collection->items().empty());
  ASSERT_TRUE(processEventsUntil([&] { return f.b->isCollected(); }));
  EXPECT_EQ(f.collection->items(), std::vector<FileSystemItem*>{f.b});
}

TEST(SelectedDrag, WhatTheDiagramDragsOfAwkwardNamesIsWhatTheListTakes) {
  SelectedDragFixture f;
  std::vector<FileSystemItem*> awkward;
  // Each name would upset a different careless encoding: quotes a quoted string, a newline a list
  // split by lines, the next two a command line, and the lone byte e9 anything that insists on
  // valid UTF-8.
  for (const QByteArray& name : {QByteArray("say \"hi\" it's"), QByteArray("two\nlines"), QByteArray("$(touch x)"),
                                 QByteArray("-rf"), QByteArray("caf\xe9")}) {
    awkward.push_back(f.file(f.scan, std::string_view(name.constData(), size_t(name.size())), 10));
  }
  // The constructor finished the tree before these files were added, so it has to be finished
  // again.
  SelectedDragFixture::finish(f.top);
  std::vector<QByteArray> paths;
  for (FileSystemItem* item : awkward) paths.push_back(item->getFullPath());
  QMimeData data;
  ASSERT_TRUE(DiagramPasteboard::writeFilePaths(paths, data));
  DropView view;
  view.setMcontr(f.collection);
  ASSERT_TRUE(dropOnPanel(view, data));
  // Waits for the full count of five, as the add runs after the drop has been answered.
  ASSERT_TRUE(processEventsUntil([&] { return f.collection->items().size() == awkward.size(); }));
  std::vector<FileSystemItem*> taken = f.collection->items();
  // Both sides are sorted by address, so the comparison checks which items arrived and not their
  // order.
  std::sort(taken.begin(), taken.end());
  std::sort(awkward.begin(), awkward.end());
  EXPECT_EQ(taken, awkward);
}

TEST(SelectedDrag, ADragOfReadableItemsLightsTheListAndOtherDragsAreRefused) {
  SelectedDragFixture f;
  DropView view;
  view.setMcontr(f.collection);
  std::unique_ptr<QMimeData> items(SelectedDragFixture::dragOf({"/scan/b"}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, items.get(), Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(deliverDrag(view, enter));
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  EXPECT_TRUE(f.collection->shouldDrawHighLite());
  // A leave event carries neither data nor an answer, so it goes straight to the view and the
  // cleared highlight is the sign that it was handled.
  QDragLeaveEvent leave;
  static_cast<QObject&>(view).event(&leave);
  EXPECT_FALSE(f.collection->shouldDrawHighLite());

  // Names the same /scan/b that was just accepted, but as a file address. The refusal therefore
  // comes from the format and not from the item.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/scan/b"))});
  QDragEnterEvent filesEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(deliverDrag(view, filesEnter));
  EXPECT_FALSE(f.collection->shouldDrawHighLite());
  EXPECT_FALSE(dropOnPanel(view, files));

  // Without a controller the view refuses even the readable drag. This reuses the enter event
  // accepted above, which works because deliverDrag resets it.
  DropView unconnected;
  EXPECT_FALSE(deliverDrag(unconnected, enter));
  EXPECT_FALSE(dropOnPanel(unconnected, *items));
}

TEST(SelectedDrag, DraggingOutOfTheListWritesItsOwnFormatAndThePlainText) {
  // A bare controller will do: writing works from the paths alone and needs no tree or radial
  // controller.
  DoCollectionController collection;
  EXPECT_EQ(collection.writablePasteboardTypes(),
            (QStringList{"com.zelvane.trevant.collectedata", "text/plain"}));
  EXPECT_EQ(collection.readablePasteboardTypes(), QStringList{"com.zelvane.trevant.data"});
  const QList<QByteArray> paths = {"/scan/b", QByteArray("/scan/caf\xe9"), "/scan/a"};
  QMimeData data;
  ASSERT_TRUE(collection.writeFilePaths(paths, data));
  // This comparison includes order, so the list's own format has to be written before the plain
  // text.
  EXPECT_EQ(data.formats(), collection.writablePasteboardTypes());
  EXPECT_EQ(PathListCodec::read(data.data("com.zelvane.trevant.collectedata")),
            std::vector<QByteArray>(paths.begin(), paths.end()));
  // Paths are joined by single newlines with none at the end, and the byte e9 passes through
  // unconverted.
  EXPECT_EQ(data.data("text/plain"), QByteArray("/scan/b\n/scan/caf\xe9\n/scan/a"));

  QMimeData one;
  ASSERT_TRUE(collection.writeFilePaths({"/scan/b"}, one));
  EXPECT_EQ(one.data("text/plain"), "/scan/b");

  // An empty list of paths returns false and must leave the data alone, which the text put in
  // beforehand makes visible.
  QMimeData untouched;
  untouched.setText(QStringLiteral("before"));
  EXPECT_FALSE(collection.writeFilePaths({}, untouched));
  EXPECT_EQ(untouched.formats(), QStringList{"text/plain"});
  EXPECT_EQ(untouched.text(), QStringLiteral("before"));
}

TEST(SelectedDrag, TheDropAreaLightsForAnyRegisteredDragYetTakesOnlyWhatTheListReads) {
  SelectedDragFixture f;
  CollectionDropView view;
  AttributedTextField title(&view);
  view.setTitleLabel(&title);
  view.setController(f.collection);
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/scan/b"))});
  // The same file drag is sent before and after registration, so the change in answer is due to
  // loadInitialConfiguration.
  QDragEnterEvent before(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(deliverDrag(view, before)) << "not registered yet";
  EXPECT_FALSE(view.isEntered());

  view.loadInitialConfiguration();
  EXPECT_EQ(title.stringValue(), QStringLiteral("Drop Files Here"));
  EXPECT_EQ(view.registeredTypes(), (QStringList{"text/uri-list", "com.zelvane.trevant.data"}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  // The result is left unchecked on purpose of the two-part answer: the registered types decide
  // whether the frame lights, while the controller decides the drop action, and that is what the
  // checks below separate.
  deliverDrag(view, enter);
  EXPECT_TRUE(view.isEntered()) << "the frame lights up";
  EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction) << "yet the list reads no file addresses";
  EXPECT_FALSE(dropOnPanel(view, files));
  EXPECT_FALSE(view.isEntered());

  std::unique_ptr<QMimeData> items(SelectedDragFixture::dragOf({"/scan/b"}));
  QDragEnterEvent readable(QPoint(5, 5), Qt::CopyAction, items.get(), Qt::LeftButton, Qt::NoModifier);
  deliverDrag(view, readable);
  EXPECT_EQ(readable.dropAction(), Qt::CopyAction);
  EXPECT_TRUE(dropOnPanel(view, *items));
  EXPECT_FALSE(view.isEntered());

  // The add queued by the previous drop has not run, so /scan/b could still be taken; the missing
  // controller is what causes the refusal.
  view.setController({});
  EXPECT_FALSE(dropOnPanel(view, *items)) << "no controller, no drop";
}

TEST(SelectedDrag, TheDragButtonTellsAClickFromADragAndHowTheDragEnded) {
  QWidget superview;
  // These bounds matter later: the end of a drag is judged against the superview, so (100, 50)
  // counts as inside and (500, 500) as outside.
  superview.resize(200, 100);
  DragButton button(&superview);
  button.setGeometry(10, 10, 50, 30);
  superview.show();
  std::vector<std::string> calls;
  button.setSelDrag([&](QMouseEvent&) { calls.push_back("drag"); });
  button.setSelClick([&](DragButton&) { calls.push_back("click"); });
  button.setSelDelete([&](DragButton&) { calls.push_back("delete"); });
  button.setSelDraggedNone([&](DragButton&) { calls.push_back("none"); });

  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"click"});
  calls.clear();
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // Three moves, 5, 15 and 25 pixels from the press, must produce a single drag callback. A Qt
  // move event names no button as its cause and reports the held one separately, hence NoButton
  // followed by LeftButton.
  for (int x : {10, 20, 30}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), button.mapToGlobal(QPointF(x, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
  }
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 5));
  EXPECT_EQ(calls, std::vector<std::string>{"drag"}) << "one drag callback and no click";
  EXPECT_FALSE(button.isChecked());

  EXPECT_EQ(DragButton::draggingSourceOperationMask(true), Qt::DropActions(Qt::IgnoreAction));
  EXPECT_EQ(DragButton::draggingSourceOperationMask(false), Qt::DropActions(Qt::MoveAction));
  struct Case {
    const char* name;
    QPoint end;  // in the superview
    Qt::DropAction operation;
    bool insideApplication;
    std::vector<std::string> calls;
  };
  // An empty list means that no callback runs, whereas "none" is the mark left by the dragged-none
  // callback. A move deletes when it ends outside the application but reports none when it ends
  // inside; an ignored drag reports none just when it ends beyond the superview; a copy calls
  // nothing.
  const Case cases[] = {
      {"moved away outside the application", {500, 500}, Qt::MoveAction, false, {"delete"}},
      {"released over nothing outside the panel", {500, 500}, Qt::IgnoreAction, false, {"none"}},
      {"released over nothing inside the panel", {100, 50}, Qt::IgnoreAction, false, {}},
      {"taken inside the application", {500, 500}, Qt::MoveAction, true, {"none"}},
      {"copied", {500, 500}, Qt::CopyAction, false, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    // The end point is passed in screen coordinates, so the table's superview positions are
    // converted first.
    button.draggedImageEnded(superview.mapToGlobal(c.end), c.operation, c.insideApplication);
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

// The diagram and the lists tell the list while they drag; a drag that
// comes meanwhile is theirs, and moves. Both drop areas answer alike, on
// entering, on moving and on the drop.
TEST(SelectedDrag, ADragFromInsideTheApplicationMovesAndOneFromElsewhereCopies) {
  SelectedDragFixture f;
  DropView panel;
  panel.setMcontr(f.collection);
  CollectionDropView area;
  AttributedTextField title(&area);
  area.setTitleLabel(&title);
  area.setController(f.collection);
  area.loadInitialConfiguration();
  struct Case {
    const char* name;
    bool fromInside;
    Qt::DropActions offered;
    Qt::DropAction answer;
  };
  // Move needs both conditions: the drag comes from inside and the source offers it. With copy as
  // the sole offer an inside drag falls back to copy, and an outside drag gets copy even when move
  // is on offer.
  const Case cases[] = {
      {"a row of a list, or a diagram item that may go", true, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
      {"a diagram item that offers no move", true, Qt::CopyAction, Qt::CopyAction},
      {"another application", false, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
  };
  std::unique_ptr<QMimeData> items(SelectedDragFixture::dragOf({"/scan/b"}));
  // Both views share one controller and the event loop stays idle, so /scan/b remains takeable
  // through all six rounds.
  for (QWidget* view : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&area)}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (view == &panel ? " over the panel" : " over the drop area");
      // The origin is a flag on the controller and not part of the event, so it has to be set
      // before the enter event is delivered.
      f.collection->setIsDragging(c.fromInside);
      QDragEnterEvent enter(QPoint(5, 5), c.offered, items.get(), Qt::LeftButton, Qt::NoModifier);
      EXPECT_TRUE(deliverDrag(*view, enter)) << name;
      EXPECT_EQ(enter.dropAction(), c.answer) << name;
      QDragMoveEvent move(QPoint(6, 6), c.offered, items.get(), Qt::LeftButton, Qt::NoModifier);
      EXPECT_TRUE(deliverDrag(*view, move)) << name;
      EXPECT_EQ(move.dropAction(), c.answer) << name;
      QDropEvent drop(QPointF(6, 6), c.offered, items.get(), Qt::LeftButton, Qt::NoModifier);
      EXPECT_TRUE(deliverDrag(*view, drop)) << name;
      EXPECT_EQ(drop.dropAction(), c.answer) << name;
    }
  }
  f.collection->setIsDragging(false);
}

// The list above the panel lies outside the drop view, yet takes what the
// panel takes; a folder from a file manager still reaches the window below.
TEST(SelectedDrag, AViewTheDropViewExtendsOverTakesTheListsDragsAndPassesOthersOn) {
  SelectedDragFixture f;
  // Declared after the fixture, so the window and its child widgets are destroyed before the
  // controller the panel uses.
  FilesDraggableView window;
  window.resize(300, 300);
  auto* list = new QWidget(&window);
  list->setGeometry(0, 0, 300, 200);
  auto* row = new QWidget(list);
  row->setGeometry(0, 0, 300, 40);
  auto* panel = new DropView(&window);
  panel->setGeometry(0, 200, 300, 100);
  panel->setMcontr(f.collection);
  // The list covers heights 0 to 200 and the panel 200 to 300, so they do not overlap and the
  // panel can answer for the list only through this call.
  panel->extendOver(list);
  window.show();

  f.collection->setIsDragging(true);
  std::unique_ptr<QMimeData> items(SelectedDragFixture::dragOf({"/scan/b"}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, items.get(), Qt::LeftButton, Qt::NoModifier);
  // Sent through the application, unlike deliverDrag, because the test depends on Qt offering a
  // drag enter to the row's parents in turn until one accepts.
  QCoreApplication::sendEvent(row, &enter);
  EXPECT_TRUE(enter.isAccepted()) << "a row takes no drops; the list does, for the panel";
  EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
  EXPECT_TRUE(f.collection->shouldDrawHighLite());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, items.get(), Qt::LeftButton, Qt::NoModifier);
  // Qt hands a drop to the widget that accepted the preceding enter, so the enter event above has
  // to come first.
  QCoreApplication::sendEvent(row, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
  // Cleared before the event loop runs, as when a drag has ended; the queued add still goes
  // through.
  f.collection->setIsDragging(false);
  ASSERT_TRUE(processEventsUntil([&] { return f.b->isCollected(); }));

  QMimeData folders;
  folders.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp"))});
  QDragEnterEvent folderEnter(QPoint(5, 5), Qt::CopyAction, &folders, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(row, &folderEnter);
  EXPECT_TRUE(folderEnter.isAccepted()) << "the window below takes folders to scan";
  EXPECT_FALSE(f.collection->shouldDrawHighLite());
  // Follows the same route as the enter event, so it ends at the window and leaves the list with
  // just the item from the first drop.
  QDropEvent folderDrop(QPointF(5, 5), Qt::CopyAction, &folders, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(row, &folderDrop);
  EXPECT_TRUE(folderDrop.isAccepted());
  EXPECT_EQ(f.collection->items(), std::vector<FileSystemItem*>{f.b}) << "the folder did not join the list";
}

}  // namespace
