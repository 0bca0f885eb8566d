/*
 * Checks the hint panel of PanelController: its texts, its rows, its size and place, and when it
 * goes away. The tests set a point with setFrameTopLeftPoint() and texts with setPathText(), which
 * also shows the panel, then read back the labels and the popup's geometry. Attached to a window,
 * the popup is a child of it, so its geometry can be compared directly with that of the views
 * beside it. It then shows only while that window is active, which is why those tests wait for
 * activation before they set any text.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTest>

#include "TempDir.h"
#include "appstyle/AttributedStringLayout.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/StyledLineLabel.h"
#include "appstyle/TextStyleData.h"
#include "diagram/PanelController.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CompositingManager.h"

namespace {

// Answers with a fixed value, so both ways of drawing the popup can be tested whatever the desktop
// really runs.
struct FixedCompositingManager : CompositingManager {
  explicit FixedCompositingManager(bool running) : running(running) {}
  bool isRunning() const override { return running; }
  bool running;
};

}  // namespace

// The size row follows the size text, and the date row needs a path that exists: "gone" has a path
// but no file, so it gets a size and no date. One panel serves all the cases in turn, so each must
// also undo the rows of the one before.
TEST(HoverPanel, RowsFollowTheTextsAndThePanelKeepsItsLeastSize) {
  TempDir dir;
  dir.writeFile("movie.mkv", 10);
  // A folder whose name is not UTF-8 has its date as any other.
  dir.makeDir("\xff\xfe");
  // Paths are passed as bytes because a name such as ff fe has no faithful form as a QString.
  const auto bytes = [&](const char* name) { return QByteArray::fromStdString(dir.file(name)); };
  PanelController panel;
  struct Case {
    const char* name;
    QString size;
    QByteArray fullPath;
    QString caption;
    bool sizeRow, dateRow;
  };
  // The order matters: the last two cases give no caption, so the "Purgeable:" of the third must
  // survive both to be found after the loop.
  const Case cases[] = {
      {"movie.mkv", "10 bytes", bytes("movie.mkv"), "Size:", true, true},
      {"not UTF-8", "4 KB", bytes("\xff\xfe"), "Size:", true, true},
      {"Purgeable", "3 GB", QByteArray(), "Purgeable:", true, false},
      {"No selected item", QString(), QByteArray(), QString(), false, false},
      {"gone", "1 KB", bytes("gone"), QString(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.setPathText(c.name, c.size, c.fullPath, c.caption);
    EXPECT_TRUE(panel.isShown());
    EXPECT_EQ(panel.nameText(), c.name);
    EXPECT_EQ(panel.sizeRowShown(), c.sizeRow);
    EXPECT_EQ(panel.dateRowShown(), c.dateRow);
    EXPECT_EQ(panel.dateCaption(), "Modified:");
    EXPECT_GE(panel.viewHintContent()->width(), PanelController::kMinimumWidth);
    // Without rows the height is an exact constant; with both rows it need only be greater. For
    // the size row alone the height is not checked.
    if (!c.sizeRow && !c.dateRow) {
      EXPECT_EQ(panel.viewHintContent()->height(), PanelController::kEmptyHeight);
    }
    if (c.sizeRow && c.dateRow) {
      EXPECT_GT(panel.viewHintContent()->height(), PanelController::kEmptyHeight);
    }
  }
  // Without a caption the last one stays.
  EXPECT_EQ(panel.sizeCaption(), "Purgeable:");
}

TEST(HoverPanel, ALongNameIsCutAtItsTail) {
  // No window is attached here, so there is no view whose width the panel could grow into, and it
  // stays at its least width.
  PanelController panel;
  const QString name = QString("a_very_long_file_name_").repeated(10) + "END";
  panel.setPathText(name, "1 KB", QByteArray(), QString());
  EXPECT_EQ(panel.viewHintContent()->width(), PanelController::kMinimumWidth);
  // nameText() gives the text as displayed, after the cut. The name is 223 characters long, and
  // losing "END" while keeping the beginning shows that the cut is at the tail.
  EXPECT_FALSE(panel.nameText().endsWith("END"));
  EXPECT_TRUE(panel.nameText().startsWith("a_very_long"));
}

// Over a narrow window's diagram a name longer than the rows widens the
// panel as far as the diagram shows, so it is read whole; only a name
// wider than that is cut.
TEST(HoverPanel, ANameWiderThanTheRowsWidensThePanelWithinTheViewItPointsInto) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 947, 500);
  auto* diagram = new QWidget(&mainWindow);
  // Covers x from 200 to 529 in the window; QRect::right() is the last pixel inside, 529 and not
  // 530.
  diagram->setGeometry(200, 0, 330, 500);
  mainWindow.show();
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  PanelController panel;
  panel.setWindow2Attach(&mainWindow, diagram);
  panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(220, 200)), 0.0f);
  const QString name = QStringLiteral("a-very-long-holiday-photo.jpg");
  panel.setPathText(name, "901 KB", QByteArray(), QString());
  ASSERT_TRUE(panel.isShown());
  EXPECT_EQ(panel.nameText(), name) << "the name is cut";
  EXPECT_GT(panel.viewHintContent()->width(), PanelController::kMinimumWidth);
  // Both rectangles are relative to mainWindow, the popup being its child, so no mapping is
  // needed.
  EXPECT_LE(panel.popup()->geometry().right(), diagram->geometry().right());
  EXPECT_GE(panel.popup()->geometry().left(), diagram->geometry().left());

  // Ten repeats make the name wider than the 330 points of the diagram, so here the growth must
  // stop at the diagram's width and the tail is cut.
  const QString endless = QString("a_very_long_file_name_").repeated(10) + "END";
  panel.setPathText(endless, "1 KB", QByteArray(), QString());
  EXPECT_FALSE(panel.nameText().endsWith("END"));
  EXPECT_LE(panel.popup()->width(), diagram->width());
}

// In a window below its least size the diagram may be narrower than the
// panel's least width: the panel stays on the diagram, cut at its edge,
// and leaves the list beside it (its tick boxes) uncovered, whichever side
// of the point it opens on.
TEST(HoverPanel, OverADiagramNarrowerThanThePanelItStaysOffTheListBeside) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 800, 500);
  auto* diagram = new QWidget(&mainWindow);
  diagram->setGeometry(140, 0, 120, 500);
  auto* list = new QWidget(&mainWindow);
  // The list begins at 260, right after the diagram's last pixel at 259, so a popup one pixel too
  // wide would already cover it.
  list->setGeometry(260, 0, 540, 500);
  mainWindow.show();
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  // One point near each edge of the diagram. From 250 the offset of 14 alone would lead to 264,
  // which is inside the list, while 150 leaves almost no room on the left.
  for (const int x : {150, 250}) {
    SCOPED_TRACE(x);
    PanelController panel;
    panel.setWindow2Attach(&mainWindow, diagram);
    panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(x, 200)), 14.0f);
    panel.setPathText("Archive", "934 KB", QByteArray(), "Size:");
    ASSERT_TRUE(panel.isShown());
    const QRect popup = panel.popup()->geometry();
    EXPECT_GE(popup.left(), diagram->geometry().left());
    EXPECT_LE(popup.right(), diagram->geometry().right()) << "it covers the list";
    // The content has to shrink as well: here it may be narrower than kMinimumWidth, which holds
    // in the other tests.
    EXPECT_LE(panel.viewHintContent()->width(), diagram->width());
  }
}

TEST(HoverPanel, ANoteShowsWholeOnLinesOfItsOwnBelowTheNameWithoutWideningThePanel) {
  PanelController panel;
  const QString note = QStringLiteral("Folder could not be read; its content is not counted");
  panel.setPathText("secret1", "4 KB", QByteArray(), "Size:");
  // The height for the same texts without a note, used below both to measure the growth and to
  // check that it is taken back.
  const int withoutNote = panel.viewHintContent()->height();
  EXPECT_FALSE(panel.noteShown());

  panel.setPathText("secret1", "4 KB", QByteArray(), "Size:", note);
  ASSERT_TRUE(panel.noteShown());
  EXPECT_EQ(panel.nameText(), "secret1") << "the name line keeps the name alone";
  EXPECT_EQ(panel.noteText(), note);
  EXPECT_EQ(panel.viewHintContent()->width(), PanelController::kMinimumWidth);
  const AttributedTextField& label = *panel.noteLabel();
  // Wrapped to the panel's width and given every line it needs.
  EXPECT_LE(label.geometry().right(), panel.viewHintContent()->width());
  // The natural size is that of the text on unbroken lines, so needing more height at the real
  // width means that the note was wrapped.
  EXPECT_GT(label.heightForWidth(label.width()), label.naturalSize().height()) << "the note wraps";
  EXPECT_GE(label.height(), label.heightForWidth(label.width()));
  EXPECT_LE(label.geometry().bottom(), panel.viewHintContent()->height());
  // The note gets room of its own: the panel grows by at least the wrapped height instead of
  // taking space from the rows.
  EXPECT_GE(panel.viewHintContent()->height(), withoutNote + label.heightForWidth(label.width()));

  // The next item without a note: the panel is as before.
  panel.setPathText("secret1", "4 KB", QByteArray(), "Size:");
  EXPECT_FALSE(panel.noteShown());
  // Leaving the note argument out clears the earlier note and its height, unlike a missing
  // caption, which keeps the last one.
  EXPECT_EQ(panel.viewHintContent()->height(), withoutNote);
}

TEST(HoverPanel, ShowingTwiceMakesOnePopupAndHidingEmptiesTheValues) {
  // Without an attached window the popup is a top-level window, so its position is in screen
  // coordinates and the point can be given directly.
  PanelController panel;
  panel.setFrameTopLeftPoint(QPointF(300, 200), 14.0f);
  panel.showPanel();
  QWidget* first = panel.popup();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
  panel.showPanel();
  // A second showPanel() must reuse the widget; a new one would leave pointers such as first out
  // of date.
  EXPECT_EQ(panel.popup(), first);
  // The arrow's tip sits 14 points right of the point, the panel centred on it.
  EXPECT_EQ(first->x(), 314);
  EXPECT_NEAR(first->geometry().center().y(), 200, 1.0);

  panel.setPathText("x", "2 KB", QByteArray(), "Size:");
  panel.hidePanel();
  // Hiding a panel that is already hidden is allowed and changes nothing.
  panel.hidePanel();
  EXPECT_FALSE(panel.isShown());
  EXPECT_EQ(panel.nameText(), "");
  EXPECT_EQ(panel.sizeText(), "");
  // Hiding empties the name and the size but keeps the caption, so a later text without a caption
  // still has one.
  EXPECT_EQ(panel.sizeCaption(), "Size:");
}

TEST(HoverPanel, HidesWhenTheApplicationIsDeactivatedOrAskedToClose) {
  for (const char* name : {"applicationIsDeactivating", "performCloseHintPanel"}) {
    SCOPED_TRACE(name);
    // A new panel for each notification, so that each is shown to hide the panel by itself.
    PanelController panel;
    panel.setPathText("x", "2 KB", QByteArray(), QString());
    ASSERT_TRUE(panel.isShown());
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name));
    EXPECT_FALSE(panel.isShown());
    // Activation does not bring the panel back; it stays hidden until it is given something to
    // show again.
    NotificationCenter::defaultCenter().post(QStringLiteral("applicationActivated"));
    EXPECT_FALSE(panel.isShown());
  }
}

TEST(HoverPanel, OverItsMainWindowItIsAViewOfThatWindowAndGoesWhenAnotherWindowIsActive) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 800, 600);
  mainWindow.show();
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  PanelController panel;
  panel.setWindow2Attach(&mainWindow);
  panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(300, 200)), 14.0f);
  panel.setPathText("x", "2 KB", QByteArray(), QString());
  ASSERT_TRUE(panel.isShown());
  // Never a window of its own, so never above another window.
  EXPECT_FALSE(panel.popup()->isWindow());
  EXPECT_EQ(panel.popup()->window(), &mainWindow);
  // 300 + 14 in the window's own coordinates, although the point was given in global ones.
  EXPECT_EQ(panel.popup()->x(), 314);
  // Near the window's edge it stays inside the window, to the left of the
  // point.
  panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(790, 595)), 14.0f);
  // Opening to the right would start at 790 + 14 = 804, outside the 800 wide window, so the panel
  // flips to the other side. Its height is also moved up, since the point is only 5 above the
  // bottom edge. The shown panel moves at once, without new texts.
  EXPECT_TRUE(mainWindow.rect().contains(panel.popup()->geometry()));
  EXPECT_TRUE(panel.pointsRight());
  EXPECT_LE(panel.popup()->geometry().right(), 790 - 14);

  QWidget other;
  other.setGeometry(200, 200, 300, 200);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(panel.isShown()) << "another window became the active one";
  // Pointing while the main window is not active shows nothing.
  panel.setPathText("y", "3 KB", QByteArray(), QString());
  EXPECT_FALSE(panel.isShown());
}

// The limit is the attached view and not the window: at 580 the window has 320 points left on the
// right, but the diagram ends at 599, so the panel has to open to the left.
TEST(HoverPanel, ItNeverCoversWhatLiesBesideTheViewItPointsInto) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 900, 600);
  auto* diagram = new QWidget(&mainWindow);
  diagram->setGeometry(200, 0, 400, 600);
  mainWindow.show();
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  PanelController panel;
  panel.setWindow2Attach(&mainWindow, diagram);
  // A sector's right end near the diagram's right edge, the lists beyond.
  panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(580, 300)), 0.0f);
  panel.setPathText("holiday-2025.mp4", "18 MB", QByteArray(), QString());
  ASSERT_TRUE(panel.isShown());
  EXPECT_LE(panel.popup()->geometry().right(), diagram->geometry().right());
  EXPECT_TRUE(panel.pointsRight());
  // With room on the right it points left as usual.
  panel.setFrameTopLeftPoint(mainWindow.mapToGlobal(QPoint(300, 300)), 0.0f);
  EXPECT_FALSE(panel.pointsRight());
  // With an offset of 0 the arrow's tip lies on the point itself.
  EXPECT_EQ(panel.popup()->x(), 300);
}

TEST(HoverPanel, WithoutACompositorThePopupIsCutToItsShape) {
  for (const bool compositing : {true, false}) {
    SCOPED_TRACE(compositing ? "compositor" : "none");
    // Set before the panel is made, so the popup is created under the chosen answer.
    CompositingManager::setShared(std::make_shared<FixedCompositingManager>(compositing));
    PanelController panel;
    panel.setFrameTopLeftPoint(QPointF(300, 200), 14.0f);
    panel.setPathText("movie.mkv", "2 KB", QByteArray(), "Size:");
    QWidget* popup = panel.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->testAttribute(Qt::WA_TranslucentBackground), compositing);
    const QRegion mask = popup->mask();
    if (compositing) {
      // An empty region means that no mask is set; the translucent background alone gives the
      // shape.
      EXPECT_TRUE(mask.isEmpty());
    } else {
      // The points are taken from the popup's real size, so the check does not depend on how wide
      // the text makes it. The arrow is on the left, as the panel opens to the right of its point.
      const int w = popup->width();
      const int h = popup->height();
      EXPECT_TRUE(mask.contains(QPoint(w / 2, h / 2))) << "the body";
      EXPECT_TRUE(mask.contains(QPoint(4, h / 2))) << "the arrow";
      // The rounded corners and the box beside the arrow are cut away.
      const QPoint outside[] = {QPoint(0, 0), QPoint(2, 2), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(1, h - 2)};
      for (const QPoint corner : outside) {
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
      }
    }
    // The manager is shared by the whole process, so the fixed one must not stay behind for later
    // tests.
    CompositingManager::setShared(nullptr);
  }
}

TEST(HoverPanel, TextsAreSetInTheDesignsStyles) {
  PanelController panel;
  panel.setPathText("movie.mkv", "2 KB", QByteArray(), "Size:");
  // The three labels share one font and differ in colour and alignment: the caption is set to the
  // right and the value to the left, so the two meet in the middle.
  const QFont font = textStyleData(FigmaTextStyle::style24).font();
  struct Case {
    const char* what;
    StyledLineLabel* label;
    FigmaColor color;
    TextAlignment alignment;
  };
  const Case cases[] = {
      {"name", panel.mLabelPath(), FigmaColor::text_10, TextAlignment::center},
      {"caption", panel.captSize(), FigmaColor::text_caption2_78percents, TextAlignment::right},
      {"value", panel.mLabelSize(), FigmaColor::text_main_100percents, TextAlignment::left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AttributedString& value = c.label->attributedStringValue();
    // The format is read at the first character, so each label needs a text that is not empty.
    const QTextCharFormat format = AttributedStringLayout::formatAt(value, 0);
    EXPECT_EQ(format.font().family(), font.family());
    EXPECT_EQ(format.font().pixelSize(), font.pixelSize());
    EXPECT_EQ(format.foreground().color(), nsColor(c.color));
    EXPECT_EQ(AttributedStringLayout::paragraphStyle(value).alignment, c.alignment);
  }
  // This mode is what cuts a long name at its end, as the tests of long names expect.
  EXPECT_EQ(AttributedStringLayout::paragraphStyle(panel.mLabelPath()->attributedStringValue()).lineBreakMode,
            LineBreakMode::byTruncatingTail);
}
