/*
 * Drives the diagram's controller with pointer positions and checks what comes of them: the
 * pointed sector, the area to repaint, the sounds, and the hover panel's texts, place and
 * visibility. Most positions are a ring number and a fraction of the full turn, which inRing turns
 * into a point, so a test follows the shares of the tree and not pixels. The controller remembers
 * the pointed sector from one move to the next, so the order of the moves within a test is part of
 * what it checks. Two tests go further and use a real panel or painted images, where positions and
 * pixels themselves matter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "diagram/PanelController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

namespace {

// A folder root holding a folder (half), a file (0.26) and a hidden folder
// with a file inside (0.24), in that order.
struct PointingFixture : DiagramFixture {
  // The sizes add up to 1000, so in ring 1 the folder spans 0 to 0.5 of the turn, the file 0.5 to
  // 0.76 and the hidden folder 0.76 to 1. That is why the tests use 0.25 for the folder and 0.6
  // for the file. Changing a size or the order of these calls moves the sectors away from those
  // points.
  PointingFixture() {
    root = tree.root("/home/u");
    folder = tree.folder(root, "Documents");
    tree.file(folder, "report.pdf", 500);
    file = tree.file(root, "movie.mkv", 260);
    hidden = tree.folder(root, ".cache", true);
    inner = tree.file(hidden, "blob", 240);
    TreeFixture::finish(root);
    show(root);
  }

  TreeFixture tree;
  // These pointers have no initial value and are set in the constructor's body, so nothing may
  // read them before that has run.
  FolderSystemItem* root;
  FolderSystemItem* folder;
  FileSystemItem* file;
  FolderSystemItem* hidden;
  FileSystemItem* inner;
};

}  // namespace

// The steps form one journey: each starts where the last one ended, so they cannot be reordered or
// run alone. The second step moves from 0.25 to 0.3, still inside the folder's 0 to 0.5, and so
// reports no change. Reaching the background is a change, since a sector loses its highlight, but
// it is silent.
TEST(Pointing, SoundsWhenThePointerReachesAnotherItem) {
  PointingFixture diagram;
  const QPointF center = diagram.controller->geometry().center();
  struct Step {
    const char* what;
    QPointF point;
    bool changed;
    // All sounds since the start of the test, not just this step's, so a step without a sound
    // repeats the list before it.
    QStringList sounds;
  } steps[] = {
      {"a folder", diagram.inRing(1, 0.25), true, {"Pop"}},
      {"the same folder", diagram.inRing(1, 0.3), false, {"Pop"}},
      {"a file", diagram.inRing(1, 0.6), true, {"Pop", "Tink"}},
      {"the background", QPointF(1, 1), true, {"Pop", "Tink"}},
      {"the file again", diagram.inRing(1, 0.6), true, {"Pop", "Tink", "Tink"}},
      {"the root disc", center + QPointF(3, 3), true, {"Pop", "Tink", "Tink", "Pop"}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(diagram.moveTo(step.point), step.changed) << step.what;
    EXPECT_EQ(diagram.sounds->played, step.sounds) << step.what;
  }
  // The last step left the pointer on the root disc, so going to the folder is a real change and
  // would play a fifth sound. The setting silences it but must not stop the move from being
  // reported.
  RateDialog::setPlaySoundBySelection(false);
  EXPECT_TRUE(diagram.moveTo(1, 0.25));
  EXPECT_EQ(diagram.sounds->played.size(), 4) << "the setting is off";
}

TEST(Pointing, NothingChangesWhileTheReviewWindowIsOpen) {
  PointingFixture diagram;
  // The flag is set before the first move. The same move onto the folder reports a change in the
  // other tests, so the false below can only come from the open window.
  diagram.treeController->collection->reviewVisible = true;
  EXPECT_FALSE(diagram.moveTo(1, 0.25));
  EXPECT_FALSE(diagram.pointed());
  EXPECT_TRUE(diagram.sounds->played.isEmpty());
}

TEST(Pointing, MovingInsideTheFreeSpaceReportsEveryMoveWithoutASound) {
  DiagramFixture diagram;
  // With 60 of 100 GB free, the occupied part spans 0 to 0.4 of the turn and the free part 0.4 to
  // 1. So 0.6 to 0.8 all lie in free space and 0.2 in occupied space.
  diagram.controller->setRoot(std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0));
  diagram.pointer = diagram.inRing(1, 0.6);
  QRectF changed;
  EXPECT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
  EXPECT_EQ(diagram.sounds->played, QStringList{"Tink"});
  // Unlike a move within a folder, each of these reports a change, because the pointed sector's
  // angle follows the pointer: at 0.65 it reads 0.65. The sector is still the same one, so no
  // second Tink is played.
  for (double k : {0.65, 0.7, 0.8}) {
    diagram.pointer = diagram.inRing(1, k);
    EXPECT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed)) << k;
    EXPECT_NEAR(diagram.controller->contextMenuContollerGetCurrentPointedSector()->m_dSkAngle(), k, 1e-6);
  }
  EXPECT_EQ(diagram.sounds->played, QStringList{"Tink"});
  diagram.pointer = diagram.inRing(1, 0.2);
  EXPECT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
  EXPECT_EQ(diagram.sounds->played, (QStringList{"Tink", "Pop"})) << "occupied space opens a scan";
}

TEST(Pointing, TheChangedAreaCoversTheOldAndTheNewSector) {
  PointingFixture diagram;
  const RingGeometry& geometry = diagram.controller->geometry();
  QRectF changed;
  diagram.pointer = diagram.inRing(1, 0.25);
  // An assertion and not an expectation, because the rectangle is only worth checking when the
  // move reported a change.
  ASSERT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
  const QRectF folderBounds = geometry.sectorPath(1, 0.0, 0.5).boundingRect();
  EXPECT_TRUE(changed.contains(folderBounds));
  diagram.pointer = diagram.inRing(1, 0.6);
  ASSERT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
  // The area has to hold the sector that loses the highlight as well as the one that gains it. The
  // span of 0.25 lies just within the file's real 0.26, so the file's own bounds cover it.
  EXPECT_TRUE(changed.contains(folderBounds.united(geometry.sectorPath(1, 0.5, 0.25).boundingRect())));
  diagram.pointer = QPointF(1, 1);
  EXPECT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed)) << "leaving a sector";
  // The pointer has not moved from the background, and nothing was pointed before this call
  // either, so there is nothing left to repaint.
  EXPECT_FALSE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
}

TEST(Pointing, HoverTextsNameWhatIsPointedAt) {
  PointingFixture diagram;
  TreeFixture& tree = diagram.tree;
  // These items join the tree after the fixture's finish call, and it is not called again here.
  // That is why the Trash below reads \"Zero KB\" although it holds a file of 10 bytes.
  FolderSystemItem* trash = tree.folder(diagram.root, ".Trash", true);
  FileSystemItem* trashed = tree.file(trash, "old.txt", 10);
  SpecialSystemItem* unscanned = diagram.tree.special(diagram.root, SpecialSystemItemType::unscanned, 10);
  FolderSystemItem* unread = tree.folder(diagram.root, "private");
  // This mark replaces the size with \"unknown\" and brings up the note that the loop expects for
  // this folder alone.
  unread->setAccessDenied(true);
  auto volumeEntry = std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0);
  auto folderEntry = std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0);
  // The panel's name is one line: a name's line breaks show as spaces.
  FileSystemItem* twoLines = tree.file(diagram.root, "notes\nfrom May", 10);
  // The carriage return and the line feed become one space each, so \"old\\r\\nmail\" shows as
  // \"old  mail\" with two spaces. The path keeps both characters, because it must still name the
  // real folder.
  auto twoLinesEntry = std::make_shared<FolderItem>("/home/u/old\r\nmail", "old\r\nmail", 0, 0, 0);
  struct Case {
    const char* what;
    DiagramObject object;
    QString text, size, caption;
    // Kept as bytes since a file name need not be valid text. It stays empty for the unscanned
    // entry and the unscanned space marker, which have no place on the disk.
    QByteArray path;
  } cases[] = {
      {"folder", DiagramObject::forItem(diagram.folder), "Documents", "500 bytes", "Size:", "/home/u/Documents"},
      {"hidden folder", DiagramObject::forItem(diagram.hidden), ".cache (hidden item)", "240 bytes", "Size:",
       "/home/u/.cache"},
      {"inside a hidden folder", DiagramObject::forItem(diagram.inner), "blob (sub hidden item)", "240 bytes",
       "Size:", "/home/u/.cache/blob"},
      {"the Trash", DiagramObject::forItem(trash), "Trash", "Zero KB", "Size:", "/home/u/.Trash"},
      {"in the Trash", DiagramObject::forItem(trashed), "old.txt (item in the Trash)", "10 bytes", "Size:",
       "/home/u/.Trash/old.txt"},
      {"unread folder", DiagramObject::forItem(unread), "private", "unknown", "Size:", "/home/u/private"},
      {"pseudo-entry", DiagramObject::forItem(unscanned), "Unscanned Disk Space", "10 bytes", "Size:", QByteArray()},
      {"volume entry", DiagramObject::forEntry(volumeEntry), "disk", "100 GB", "Size:", "/media/disk"},
      {"folder entry", DiagramObject::forEntry(folderEntry), "Music", "Not Calculated", "Size:", "/home/u/Music"},
      {"unscanned space", DiagramObject::unscannedSpaceMarker(), "Unscanned Disk Space", "Zero KB", "Size:",
       QByteArray()},
      {"name with a line break", DiagramObject::forItem(twoLines), "notes from May", "10 bytes", "Size:",
       "/home/u/notes\nfrom May"},
      {"entry with line breaks", DiagramObject::forEntry(twoLinesEntry), "old  mail", "Not Calculated", "Size:",
       "/home/u/old\r\nmail"},
  };
  // All cases go through the same panel, so each one also checks that nothing is left over from
  // the case before, such as the unread folder's note or a path when the next object has none.
  for (const Case& c : cases) {
    diagram.controller->ShowToolTipforItem(c.object, QPointF(10, 20), 14.0f);
    EXPECT_EQ(diagram.panel->text, c.text) << c.what;
    EXPECT_EQ(diagram.panel->size, c.size) << c.what;
    EXPECT_EQ(diagram.panel->caption, c.caption) << c.what;
    EXPECT_EQ(diagram.panel->path, c.path) << c.what;
    // Only the folder that could not be read says why its size is so small.
    EXPECT_EQ(diagram.panel->note, c.object.item() == unread
                                       ? QStringLiteral("Folder could not be read; its content is not counted")
                                       : QString())
        << c.what;
    EXPECT_TRUE(diagram.panel->shown) << c.what;
    EXPECT_EQ(diagram.panel->placedAt, QPointF(10, 20)) << c.what;
  }
  // A name that is not UTF-8 reaches the panel as its own bytes, which its
  // date is read by; only the name line shows replacement characters.
  FileSystemItem* odd = tree.file(diagram.root, "caf\xe9\xff", 10);
  // In UTF-8 the byte E9 must be followed by two continuation bytes, and FF never occurs at all. A
  // path that had been through a QString would come back with other bytes and no longer name the
  // file.
  diagram.controller->ShowToolTipforItem(DiagramObject::forItem(odd), QPointF(10, 20), 14.0f);
  EXPECT_EQ(diagram.panel->path, QByteArray("/home/u/caf\xe9\xff"));
}

TEST(Pointing, HoverTextsForSpaceOfRootsThatWereNotScanned) {
  DiagramFixture diagram;
  diagram.controller->setRoot(std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0));
  // The markers carry no name of their own, so the text is that of the root. The free size is the
  // volume's 60 GB, and the occupied size below is what remains of the total: 100 - 60 = 40.
  diagram.controller->ShowToolTipforItem(DiagramObject::freeSpaceMarker(), QPointF(), 0.0f);
  EXPECT_EQ(diagram.panel->text, "disk");
  EXPECT_EQ(diagram.panel->size, "60.0 GB");
  EXPECT_EQ(diagram.panel->caption, "Free:");
  diagram.controller->ShowToolTipforItem(DiagramObject::occupiedSpaceMarker(), QPointF(), 0.0f);
  EXPECT_EQ(diagram.panel->size, "40.0 GB");
  EXPECT_EQ(diagram.panel->caption, "Occupied:");

  diagram.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0));
  // For a folder that was not scanned, the size line holds a count instead of bytes: 12 files and
  // 3 folders give \"15\", under the caption \"Items:\".
  diagram.treeController->pane->browser->unscannedFiles = 12;
  diagram.treeController->pane->browser->unscannedFolders = 3;
  diagram.controller->ShowToolTipforItem(DiagramObject::occupiedSpaceMarker(), QPointF(), 0.0f);
  EXPECT_EQ(diagram.panel->text, "Music");
  EXPECT_EQ(diagram.panel->size, "15");
  EXPECT_EQ(diagram.panel->caption, "Items:");

  // With no folder browser to count them, the panel claims no number.
  diagram.treeController->pane->browser = nullptr;
  // The panel still holds \"15\" from the call before, so the empty size also shows that the old
  // count is cleared. The panel itself is shown all the same.
  diagram.controller->ShowToolTipforItem(DiagramObject::occupiedSpaceMarker(), QPointF(), 0.0f);
  EXPECT_EQ(diagram.panel->text, "Music");
  EXPECT_EQ(diagram.panel->size, "");
  EXPECT_TRUE(diagram.panel->shown);
}

namespace {

// Records where each tool-tip window was when it first showed.
struct ShownPopups : QObject {
  // Installed on the application, the filter sees the events of every widget, including a pop-up
  // that is created later and that the test has no pointer to.
  ShownPopups() { qApp->installEventFilter(this); }
  ~ShownPopups() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    // The filter runs before the widget handles the event, so the position is the one the window
    // has as it appears, not one it is moved to afterwards.
    if (widget && event->type() == QEvent::Show && widget->windowType() == Qt::ToolTip) {
      positions.push_back(widget->pos());
    }
    // Returning false passes the event on. Returning true would swallow it and change the very
    // behaviour being watched.
    return false;
  }
  std::vector<QPoint> positions;
};

// What the view shows: the cached rings and, over them, the pointed and
// selected sectors, repainted only inside `clip` when one is given.
void paintDiagram(QImage& image, RadialController& controller, const QRect& clip = {}) {
  QImage rings(image.size(), QImage::Format_ARGB32_Premultiplied);
  rings.fill(Qt::transparent);
  QPainter ringsPainter(&rings);
  controller.DrawRadialSructure(ringsPainter, QRectF(image.rect()));
  // The painter has to finish before the image it paints on is drawn into another one.
  ringsPainter.end();
  QPainter painter(&image);
  if (!clip.isNull()) painter.setClipRect(clip);
  // Source mode replaces the pixels, transparent ones included, and so wipes an old glow inside
  // the clip. With SourceOver the glow would stay visible wherever the rings are transparent.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, rings);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  controller.DrawSelectionLayer(painter);
}

}  // namespace

TEST(Pointing, ThePanelFirstShowsBesideThePointedSector) {
  PointingFixture diagram;
  auto panel = std::make_shared<PanelController>();
  // The real panel takes the place of the recording one and must be set before the first move. The
  // watcher below must also exist by then, or it would miss the first showing.
  diagram.controller->setPanelController(panel);
  ShownPopups shown;
  const QPointF point = diagram.inRing(1, 0.25);
  diagram.moveTo(point);
  ASSERT_TRUE(panel->isShown());
  ASSERT_EQ(shown.positions.size(), 1u);
  // The arrow's tip 14 points right of the pointer, never the last place
  // or the screen's corner.
  EXPECT_EQ(shown.positions.front().x(), static_cast<int>(point.x() + 14.0));
  diagram.moveTo(QPointF(1, 1));
  EXPECT_FALSE(panel->isShown()) << "nothing pointed";
}

TEST(Pointing, LeavingASectorRepaintsAllOfItsGlow) {
  // From a sector to the background, and from one sector to another.
  const double targets[] = {-1.0, 0.6};
  for (const double target : targets) {
    SCOPED_TRACE(target);
    PointingFixture diagram;
    // The image starts with undefined pixels. The unclipped paint below replaces every one of
    // them, so the comparison does not depend on what was in memory.
    QImage before(400, 400, QImage::Format_ARGB32_Premultiplied);
    diagram.moveTo(1, 0.25);
    paintDiagram(before, *diagram.controller);

    // A negative target stands for the background near the view's corner, and any other is a
    // fraction of the turn in ring 1.
    diagram.pointer = target < 0 ? QPointF(1, 1) : diagram.inRing(1, target);
    QRectF changed;
    ASSERT_TRUE(diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, &changed));
    QImage repainted = before;
    // Only the reported area is painted again over the old picture, as a view would do. The
    // rectangle is rounded outwards, so pixels it covers in part are included. Any glow beyond it
    // stays behind and differs from the picture painted whole.
    paintDiagram(repainted, *diagram.controller, changed.toAlignedRect());
    QImage whole(400, 400, QImage::Format_ARGB32_Premultiplied);
    paintDiagram(whole, *diagram.controller);
    EXPECT_EQ(differingPixels(repainted, whole, 0), 0);
  }
}

TEST(Pointing, TheHintSettingsDecideWhetherThePanelShows) {
  PointingFixture diagram;
  diagram.controller->ShowToolTipforItem(DiagramObject::forItem(diagram.file), QPointF(5, 5), 14.0f);
  EXPECT_TRUE(diagram.panel->shown);
  // An empty object means that nothing is pointed at. The panel was shown just before, so this
  // call has to hide it and not merely leave it alone.
  diagram.controller->ShowToolTipforItem(DiagramObject(), QPointF(5, 5), 14.0f);
  EXPECT_FALSE(diagram.panel->shown) << "nothing pointed, no regular hint";
  RateDialog::setShowRegularHint(true);
  diagram.controller->ShowToolTipforItem(DiagramObject(), QPointF(5, 5), 14.0f);
  EXPECT_EQ(diagram.panel->text, "No selected item");
  EXPECT_EQ(diagram.panel->size, "");
  EXPECT_EQ(diagram.panel->placedAt, QPointF(5, 5));
  // The regular hint is still on here, so this shows that the two settings are separate: one rules
  // the panel for a pointed item, the other the panel for none.
  RateDialog::setShowHintForSelectedItem(false);
  diagram.controller->ShowToolTipforItem(DiagramObject::forItem(diagram.file), QPointF(5, 5), 14.0f);
  EXPECT_FALSE(diagram.panel->shown);
}

TEST(Pointing, ThePanelHidesWhenThePointerLeavesTheView) {
  PointingFixture diagram;
  diagram.moveTo(1, 0.25);
  EXPECT_TRUE(diagram.panel->shown);
  EXPECT_EQ(diagram.panel->text, "Documents");
  // The point passed next lies on the file, yet the panel must hide: the pointer's present
  // position decides, not the one that came with the event. The call also shows that the area to
  // repaint may be left out.
  diagram.pointer.reset();
  diagram.controller->OperateMouseMoveByPoint(diagram.inRing(1, 0.6), nullptr);
  EXPECT_FALSE(diagram.panel->shown);
  diagram.moveTo(1, 0.6);
  diagram.controller->mouseExited();
  EXPECT_FALSE(diagram.panel->shown);
}

// A window resized under a pointer that stays still moves the sector away
// from the panel that points at it.
TEST(Pointing, ThePanelHidesWhenTheViewChangesSize) {
  PointingFixture diagram;
  RadialView view;
  diagram.attach(view);
  // Qt holds back the resize event of a hidden widget until it is shown, so the view must be
  // visible for the resize below to take effect at once.
  view.show();
  diagram.moveTo(1, 0.25);
  ASSERT_TRUE(diagram.panel->shown);
  view.resize(300, 300);
  EXPECT_FALSE(diagram.panel->shown);
}

// The answer depends on the kind of object and not on its name. A folder can be clicked but a
// package cannot, and the unscanned entry of a tree can while the marker for unscanned space
// cannot.
TEST(Pointing, ClickableItems) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root();
  struct Case {
    const char* what;
    DiagramObject object;
    bool clickable;
  } cases[] = {
      {"nothing", DiagramObject(), false},
      {"folder", DiagramObject::forItem(tree.folder(root, "f")), true},
      {"package", DiagramObject::forItem(tree.package(root, "App.app")), false},
      {"file", DiagramObject::forItem(tree.file(root, "x", 1)), false},
      {"unscanned entry", DiagramObject::forItem(tree.special(root, SpecialSystemItemType::unscanned, 1)), true},
      {"purgeable entry", DiagramObject::forItem(tree.special(root, SpecialSystemItemType::purgeable, 1)), false},
      {"volume entry", DiagramObject::forEntry(std::make_shared<VolumeItem>("/v", "v", 1, 0, 0)), true},
      {"folder entry", DiagramObject::forEntry(std::make_shared<FolderItem>("/f", "f", 0, 0, 0)), true},
      {"occupied space", DiagramObject::occupiedSpaceMarker(), true},
      {"free space", DiagramObject::freeSpaceMarker(), false},
      {"unscanned space", DiagramObject::unscannedSpaceMarker(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(RadialController::isItemClickable(c.object), c.clickable) << c.what;
}

TEST(Pointing, ItemsByPathAndTheContextMenusItem) {
  PointingFixture diagram;
  diagram.moveTo(1, 0.6);
  EXPECT_EQ(diagram.controller->getItemByFilePath("/home/u/movie.mkv"), diagram.file);
  EXPECT_EQ(diagram.controller->getItemByFilePath("/home/u/.cache/blob"), diagram.inner);
  // A path outside the shown tree gives null, so callers have to check the result.
  EXPECT_EQ(diagram.controller->getItemByFilePath("/elsewhere"), nullptr);
  EXPECT_EQ(diagram.controller->contextMenuContollerGetCurrentPointedItem().item(), diagram.file);

  DiagramFixture volumeDiagram;
  volumeDiagram.controller->setRoot(std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0));
  volumeDiagram.pointer = volumeDiagram.inRing(1, 0.9);
  volumeDiagram.controller->OperateMouseMoveByPoint(*volumeDiagram.pointer, nullptr);
  EXPECT_EQ(volumeDiagram.controller->contextMenuContollerGetCurrentPointedSector()->m_pItem().kind(), DiagramObject::Kind::freeSpace);
  // At 0.9 the pointed sector is the free space, which starts at 0.4. The sector carries a marker,
  // but the menu gets an empty object, so it never has to act on something that is not an item.
  EXPECT_FALSE(volumeDiagram.controller->contextMenuContollerGetCurrentPointedItem()) << "never a marker";
}
