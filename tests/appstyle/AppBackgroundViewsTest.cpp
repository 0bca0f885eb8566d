/*
 * Checks the small background, border and preview views and the VSLDrawer functions, mostly by
 * drawing them into an image and reading single pixels or by comparing the bounds of a path. The
 * tests are independent and share no fixture. The preview tests also depend on events: the view
 * must learn that it is in a window, and files arrive from a background loader, so these tests
 * process events before they look at the result. Expected rectangles are written out from the
 * insets, so a change in how a path is inset shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTest>

#include "EventLoop.h"
#include "QtMessages.h"
#include "TempDir.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/LayerBackedColoredView.h"
#include "appstyle/NSViewWindowDraggableOld.h"
#include "appstyle/NSViewWindowNotDraggableOld.h"
#include "appstyle/PopoverWithMessageView.h"
#include "appstyle/ScrollViewWithBorder.h"
#include "appstyle/SeparatorView.h"
#include "appstyle/SimpleQuickLookPreviewView.h"
#include "appstyle/VSLDrawer.h"
#include "appstyle/WhiteView.h"
#include "appstyle/ZVColoredView.h"
#include "uikit/WidgetTestSupport.h"

namespace {

TEST(LayerBackedColoredView, AColourSetBeforeTheLayerExistsShowsOnlyWhenSetAgain) {
  LayerBackedColoredView view;
  view.resize(10, 10);
  view.setColor(QColor(Qt::red));
  view.awakeFromNib();
  EXPECT_FALSE(view.layerBackgroundColor());
  EXPECT_EQ(rendered(view).pixelColor(5, 5).alpha(), 0);
  // The colour is the same red as before. A setter that returned early on an unchanged colour
  // would leave the view empty here.
  view.setColor(QColor(Qt::red));
  EXPECT_EQ(rendered(view).pixelColor(5, 5), QColor(Qt::red));
  view.setColor(std::nullopt);
  EXPECT_EQ(rendered(view).pixelColor(5, 5).alpha(), 0);
}

TEST(ZVColoredView, FillsTheInsetRoundedRectangleAtItsOpacity) {
  ZVColoredView view;
  view.resize(100, 60);
  view.setOpacity(0.5);
  EXPECT_EQ(rendered(view).pixelColor(50, 30).alpha(), 0) << "no colour, nothing drawn";

  view.setColor(QColor(Qt::blue));
  view.setInset(QMarginsF(10, 5, 20, 15));
  // The width is 100 - 10 - 20 = 70 and the height 60 - 5 - 15 = 40.
  EXPECT_EQ(view.fillPath().boundingRect(), QRectF(10, 5, 70, 40)) << "left 10, top 5, right 20, bottom 15";
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(5, 30).alpha(), 0);
  // Half opacity is 0.5 * 255 = 127.5, which may round either way, hence the tolerance of 1.
  EXPECT_NEAR(image.pixelColor(50, 30).alpha(), 128, 1);

  // The inset rectangle is 70 by 40, so the radius of 500 comes down to 20.
  view.setCornerRadius(500);
  EXPECT_FALSE(view.fillPath().isEmpty()) << "an oversized radius is cut to half the shorter side";
  // The insets take 120 of a width of 100, which leaves -20.
  view.setInset(QMarginsF(60, 0, 60, 0));
  EXPECT_TRUE(view.fillPath().isEmpty()) << "insets that leave no room draw nothing";
}

TEST(PresetColouredViews, WhiteAndSeparatorViewsCarryTheirColours) {
  EXPECT_EQ(WhiteView().backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(SeparatorView().backgroundColor(), nsColor(FigmaColor::dark_2_40percents));
}

TEST(ScrollViewWithBorder, DrawsAOnePixelBorderJustInsideItsBounds) {
  ScrollViewWithBorder view;
  view.resize(80, 60);
  auto* content = new QWidget;
  // The content is filled and larger than the view, so it would cover the edge pixels if the
  // border were not drawn there. Column 79 is the last of the 80, and column 1 must already be
  // past the border.
  content->setAutoFillBackground(true);
  content->resize(200, 200);
  view.setWidget(content);
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(0, 30), ScrollViewWithBorder::borderColor());
  EXPECT_EQ(image.pixelColor(79, 30), ScrollViewWithBorder::borderColor());
  EXPECT_NE(image.pixelColor(1, 30), ScrollViewWithBorder::borderColor());
}

class CountingPreviewDelegate : public SimpleQuickLookPreviewViewDelegate {
 public:
  void showQuicklookInNewWindow() override { ++windows; }
  int windows = 0;
};

// An item needs both a window and enough room at the moment it is considered. The steps fail one
// condition after the other: first no window, then a width of 50. Growing to 120 does not look at
// the item again, so it has to be set once more.
TEST(SimpleQuickLookPreviewView, ShowsAnItemOnlyWhenLargeEnoughAndInAWindow) {
  TempDir folder;
  folder.writeFile("notes.txt", 0);
  const QUrl item = QUrl::fromLocalFile(folder.qpath() + QStringLiteral("/notes.txt"));

  QWidget window;
  window.resize(300, 300);
  auto* view = new SimpleQuickLookPreviewView(&window);
  view->resize(50, 200);
  view->setPreviewItem(item);
  EXPECT_FALSE(view->previewItem()) << "not in a window yet";
  window.show();
  // Lets the show events reach the view, so that the refusal that follows is due to its width and
  // no longer to the lack of a window.
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->previewItem()) << "moved to a window, but only 50 wide";

  view->resize(120, 200);
  EXPECT_FALSE(view->previewItem()) << "growing alone shows nothing";
  view->setPreviewItem(item);
  EXPECT_EQ(view->previewItem(), item);
  EXPECT_EQ(view->cachedPreviewItem(), item);
}

// Here the size is sufficient from the start, so the item set before show() is kept and appears
// without a second setPreviewItem().
TEST(SimpleQuickLookPreviewView, AWaitingItemShowsWhenTheViewMovesToAWindow) {
  TempDir folder;
  folder.writeFile("a.txt", 3);
  const QUrl item = QUrl::fromLocalFile(folder.qpath() + QStringLiteral("/a.txt"));
  SimpleQuickLookPreviewView view;
  view.resize(100, 100);
  view.setPreviewItem(item);
  EXPECT_FALSE(view.previewItem());
  view.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.previewItem(), item);
}

TEST(SimpleQuickLookPreviewView, AnImageFileShowsItsPictureAndATextFileItsText) {
  TempDir folder;
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(folder.qpath() + QStringLiteral("/red.png")));
  QFile text(folder.qpath() + QStringLiteral("/read me.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("##########\n##########\n");
  // Closing flushes the text to disk, so the loader reads the full content.
  text.close();

  SimpleQuickLookPreviewView view;
  view.resize(100, 100);
  view.show();
  QCoreApplication::processEvents();
  // Files are read on the loader's pool: the view shows them once back.
  view.setPreviewItem(QUrl::fromLocalFile(folder.qpath() + QStringLiteral("/red.png")));
  ASSERT_TRUE(processEventsUntil([&] { return !view.isLoading(); }));
  EXPECT_EQ(rendered(view).pixelColor(50, 50), QColor(Qt::red));

  // Asked for the image again and then the text at once: the latest wins,
  // the image never comes back over the text.
  view.setPreviewItem(QUrl::fromLocalFile(text.fileName()));
  view.setPreviewItem(QUrl::fromLocalFile(folder.qpath() + QStringLiteral("/red.png")));
  view.setPreviewItem(QUrl::fromLocalFile(text.fileName()));
  ASSERT_TRUE(processEventsUntil([&] { return !view.isLoading(); }));
  // Loading has ended, but a late result for the image could still be queued. Processing events a
  // little longer gives it the chance to appear, and so to fail the checks below.
  processEventsFor(50);
  const QImage shown = rendered(view);
  // Where the glyphs fall depends on the font, so the scan accepts a drawn pixel anywhere in the
  // top left area and stops at the first one.
  bool inked = false;
  for (int x = 8; x < 60 && !inked; ++x) {
    for (int y = 8; y < 30 && !inked; ++y) inked = shown.pixelColor(x, y).alpha() > 0;
  }
  EXPECT_TRUE(inked) << "the text is drawn at the top left";
  // Two short lines end well above this point, so it must stay transparent.
  EXPECT_EQ(shown.pixelColor(50, 80).alpha(), 0);
}

TEST(SimpleQuickLookPreviewView, OneDoubleClickAsksForOneWindowEvenWhenDeliveredTwice) {
  SimpleQuickLookPreviewView view;
  view.resize(100, 100);
  view.show();
  auto delegate = std::make_shared<CountingPreviewDelegate>();
  view.setDelegate(delegate);

  // The counts build on one another: 0 after a single click, 1 after the first double click, and 2
  // at the end.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(delegate->windows, 0) << "a single click";
  QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(delegate->windows, 1);

  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), view.mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // The fixed timestamp makes both deliveries below look like one and the same release. QTest's
  // helpers would make a new event for each call, so these events are built by hand.
  release.setTimestamp(424242);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(20, 20), view.mapToGlobal(QPointF(20, 20)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &doubleClick);
  QCoreApplication::sendEvent(&view, &release);
  // Repeats the double click and its release unchanged. Counting both deliveries would give 3
  // instead of 2.
  QCoreApplication::sendEvent(&view, &doubleClick);
  QCoreApplication::sendEvent(&view, &release);
  EXPECT_EQ(delegate->windows, 2) << "the same release again opens no second window";
}

TEST(PopoverWithMessageView, EscapeClosesThePopoverAndNoKeyGetsPast) {
  QWidget popover;
  popover.show();
  auto* view = new PopoverWithMessageView(&popover);
  view->setPopover(&popover);
  // Built by hand because the accepted flag has to be read afterwards. A plain QWidget ignores a
  // key press, so a flag still set means that the view consumed the key.
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(view, &letter);
  EXPECT_TRUE(letter.isAccepted()) << "swallowed";
  EXPECT_TRUE(popover.isVisible());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(popover.isVisible());
}

TEST(OldWindowDragViews, GiveTheirFixedAnswers) {
  EXPECT_TRUE(NSViewWindowDraggableOld().mouseDownCanMoveWindow());
  EXPECT_FALSE(NSViewWindowNotDraggableOld().mouseDownCanMoveWindow());
}

TEST(VSLDrawer, TheGradientBorderLiesHalfALineInsideTheRectangle) {
  // The line is 0.5 wide, so the path moves in by 0.25 on every side: 200 - 0.5 = 199.5 and 100 -
  // 0.5 = 99.5.
  EXPECT_EQ(VSLDrawer::gradientBorderPath(QSizeF(200, 100), 0.5, 32).boundingRect(), QRectF(0.25, 0.25, 199.5, 99.5));
  // A width of 0.4 less the line's 0.5 is negative, so the path is empty.
  EXPECT_TRUE(VSLDrawer::gradientBorderPath(QSizeF(0.4, 100), 0.5, 32).isEmpty()) << "no room, no border";

  QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  VSLDrawer::drawImage(painter, QStringLiteral("no_such_image"), QRectF(0, 0, 200, 100));
  painter.end();
  EXPECT_GT(canvas.pixelColor(100, 0).alpha(), 0) << "a missing image still gets its border";
  EXPECT_EQ(canvas.pixelColor(100, 50).alpha(), 0);
}

TEST(VSLDrawer, ThePanelsHaveRoundedTopCornersOnHalfPixels) {
  const QMarginsF insets(4, 2, 6, 8);
  // The header path adds half a pixel to each inset. The left edge is 4 + 0.5 = 4.5, the top 10 +
  // 2 + 0.5 = 12.5, the right 100 - 6.5 = 93.5 and the bottom 60 - 8.5 = 51.5, which gives 89 by
  // 39.
  EXPECT_EQ(VSLDrawer::headerPath(QRectF(0, 10, 100, 50), insets, 5).boundingRect(),
            QRectF(4.5, 12.5, 100 - 6.5 - 4.5, 60 - 8.5 - 12.5));
  const QPainterPath header = VSLDrawer::headerPath(QRectF(0, 0, 100, 50), insets, 5);
  // Both points lie 0.2 inside a corner of the bounds, which run from (4.5, 2.5) down to 41.5. A
  // radius of 5 cuts the upper point off, while a square corner keeps the lower one.
  EXPECT_FALSE(header.contains(QPointF(4.7, 2.7))) << "the top corners are rounded";
  EXPECT_TRUE(header.contains(QPointF(4.7, 41.3))) << "the bottom corners are square";

  // Rows move in by a quarter pixel instead of a half, so the same insets give 89.5 by 39.5.
  EXPECT_EQ(VSLDrawer::roundedRowPath(QRectF(0, 0, 100, 50), insets, 5).boundingRect(),
            QRectF(4.25, 2.25, 100 - 6.25 - 4.25, 50 - 8.25 - 2.25));
}

TEST(VSLDrawer, DrawsNothingAndWarnsOfNothingWithAPainterThatIsNotActive) {
  QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter ended(&canvas);
  // Ending the painter makes it inactive while the canvas stays readable. Qt prints a warning when
  // an inactive painter is used, so an empty message list shows that the functions return before
  // touching it.
  ended.end();
  const QRectF frame(0, 0, 10, 10);
  const QStringList warnings = qtMessagesDuring([&] {
    VSLDrawer::drawHeader(ended, Qt::red, Qt::green, Qt::blue, frame, QMarginsF(), 2);
    VSLDrawer::fillRoundedPath(ended, frame, Qt::red, QMarginsF(), 2);
    VSLDrawer::strokeGradientBorder(ended, Qt::red, Qt::blue, frame);
    VSLDrawer::drawPopupBackground(ended, PopupWindowBackgroundStyle::style_1, frame);
  });
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = 0; y < canvas.height(); ++y) ASSERT_EQ(canvas.pixelColor(x, y).alpha(), 0) << x << "," << y;
  }
}

TEST(VSLDrawer, ThePopupBackgroundsFillTheRectangleWithTheirImage) {
  for (const auto style : {PopupWindowBackgroundStyle::style_1, PopupWindowBackgroundStyle::style_2}) {
    QImage canvas(40, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    VSLDrawer::drawPopupBackground(painter, style, QRectF(0, 0, 40, 20));
    painter.end();
    // The last pixel of the 40 by 20 canvas is opaque only if the image reaches the far corner.
    EXPECT_EQ(canvas.pixelColor(39, 19).alpha(), 255);
  }
}

}  // namespace
