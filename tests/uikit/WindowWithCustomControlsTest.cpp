/*
 * Tests windows that draw their own close, minimise and zoom buttons: which buttons and resize
 * grips the style mask brings, which images they show, where the row sits and what clicks and keys
 * do. makeWindow gives a shown window with a content view, and the row of buttons is placed when
 * that view is set. The images depend on the window being key, so the tests that check them
 * activate the window first, and some then bring up another to take the key state away. Moves and
 * resizes are read from the recorder in WindowSystemMovesScope.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"
#include "WindowSystemMovesDouble.h"
#include "uikit/AlertWindowCanBecomeKeyWindow.h"
#include "uikit/CustomControlButton.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ResourceImages.h"
#include "uikit/Tabs.h"
#include "uikit/WindowResizeGrip.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/WindowWithCustomControlsCanBecomeKeyWindow.h"

namespace {

using Mask = unsigned;
constexpr Mask kAll = WindowStyleMask::titled | WindowStyleMask::closable | WindowStyleMask::miniaturizable |
                      WindowStyleMask::resizable;

std::unique_ptr<WindowWithCustomControls> makeWindow(Mask mask = kAll) {
  auto window = std::make_unique<WindowWithCustomControls>(QRect(100, 100, 500, 400), mask);
  window->setContentView(new QWidget);
  window->show();
  return window;
}

void activate(QWidget& window) {
  window.activateWindow();
  // Activation may come later than the request, so events are processed while waiting for it.
  processEventsUntil([&] { return window.isActiveWindow(); }, 2000);
}

CustomControlButton& button(WindowWithCustomControls& window, NSWindowButton kind) {
  // Hidden buttons are in the map too; at() throws for a kind that is not.
  return *window.buttons().at(kind);
}

bool shows(const CustomControlButton& button, const char* main, const char* hovered) {
  // Images copied from one another share a cache key, so this compares identity, not pixels. It
  // holds as long as packageImage gives the same image whenever it is asked for a name.
  return button.mainImage().cacheKey() == ResourceImages::packageImage(QString::fromLatin1(main)).cacheKey() &&
         button.hoveredImage().cacheKey() == ResourceImages::packageImage(QString::fromLatin1(hovered)).cacheKey();
}

TEST(WindowWithCustomControls, EachButtonShowsOnlyWhenTheWindowOffersItsAction) {
  struct Case {
    Mask mask;
    bool close, minimise, zoom;
  };
  // Each button hangs on its own bit: closable shows close, miniaturizable minimise and resizable
  // zoom. The titled bit alone shows none, and the last two rows show that the others do without
  // it.
  const std::vector<Case> cases = {
      {kAll, true, true, true},
      {WindowStyleMask::titled, false, false, false},
      {WindowStyleMask::titled | WindowStyleMask::closable, true, false, false},
      {WindowStyleMask::closable | WindowStyleMask::resizable, true, false, true},
      {WindowStyleMask::miniaturizable, false, true, false},
  };
  for (const Case& each : cases) {
    auto window = makeWindow(each.mask);
    EXPECT_EQ(button(*window, NSWindowButton::closeButton).isVisible(), each.close) << each.mask;
    EXPECT_EQ(button(*window, NSWindowButton::miniaturizeButton).isVisible(), each.minimise) << each.mask;
    EXPECT_EQ(button(*window, NSWindowButton::zoomButton).isVisible(), each.zoom) << each.mask;
  }
}

TEST(WindowWithCustomControls, OfferingResizingLaterShowsTheZoomButtonAndTheEdges) {
  auto window = makeWindow(WindowStyleMask::titled | WindowStyleMask::closable);
  EXPECT_FALSE(button(*window, NSWindowButton::zoomButton).isVisible());
  EXPECT_TRUE(window->findChildren<WindowResizeGrip*>().first()->isHidden());
  window->setStyleMask(window->styleMask() | WindowStyleMask::resizable);
  EXPECT_TRUE(button(*window, NSWindowButton::zoomButton).isVisible());
  EXPECT_FALSE(window->findChildren<WindowResizeGrip*>().first()->isHidden());
}

TEST(WindowWithCustomControls, TheImagesFollowTheKeyStateFullScreenAndTheAltKey) {
  auto window = makeWindow();
  activate(*window);
  auto& close = button(*window, NSWindowButton::closeButton);
  auto& minimise = button(*window, NSWindowButton::miniaturizeButton);
  auto& zoom = button(*window, NSWindowButton::zoomButton);
  EXPECT_TRUE(shows(close, "window_btn_red", "window_btn_red_select"));
  EXPECT_TRUE(shows(minimise, "window_btn_yellow", "window_btn_yellow_select"));
  EXPECT_TRUE(shows(zoom, "window_btn_green", "window_btn_green_select-1"));

  // Alt changes just what zoom shows under the pointer; its main image stays. The key goes to the
  // window, not to the button.
  QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
  EXPECT_TRUE(shows(zoom, "window_btn_green", "window_btn_green_select"));
  QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
  EXPECT_TRUE(shows(zoom, "window_btn_green", "window_btn_green_select-1"));

  window->showFullScreen();
  processEventsUntil([&] { return window->isFullScreen(); });
  // kAll has no full-screen bit, so this one has come from the window's state.
  EXPECT_TRUE(window->styleMask() & WindowStyleMask::fullScreen);
  EXPECT_TRUE(Tabs::hasFullScreenMask(*window));
  EXPECT_TRUE(shows(minimise, "window_btn_0", "window_btn_0"));
  QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
  EXPECT_TRUE(shows(zoom, "window_btn_green", "window_btn_green_select-2")) << "full screen wins over Alt";
  QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
  window->showNormal();
  // Checked with no event loop turn in between: the mask and the images have to follow showNormal
  // at once.
  EXPECT_FALSE(Tabs::hasFullScreenMask(*window));
  EXPECT_TRUE(shows(minimise, "window_btn_yellow", "window_btn_yellow_select"));

  // Held until the test ends, since closing it could hand the key state back.
  const auto other = activateOtherWindow();
  for (NSWindowButton kind : {NSWindowButton::closeButton, NSWindowButton::miniaturizeButton, NSWindowButton::zoomButton}) {
    EXPECT_TRUE(shows(button(*window, kind), "window_btn_0", "window_btn_0")) << static_cast<int>(kind);
  }
}

TEST(WindowWithCustomControls, AButtonShowsItsHoveredImageUnderThePointerInTheKeyWindow) {
  auto window = makeWindow();
  activate(*window);
  auto& close = button(*window, NSWindowButton::closeButton);
  movePointer(close, QPoint(5, 5));
  EXPECT_TRUE(close.isHovered());
  EXPECT_EQ(close.displayedImage().cacheKey(), close.hoveredImage().cacheKey());

  const auto other = activateOtherWindow();
  EXPECT_TRUE(shows(close, "window_btn_0", "window_btn_0")) << "not key: the plain image, also under the pointer";
  // A point well away from the row, so the pointer leaves the button. Hovering ends even though
  // the window is not key.
  movePointer(*window, QPoint(300, 300));
  EXPECT_FALSE(close.isHovered());
}

TEST(WindowWithCustomControls, TheRowSitsAtItsOffsetsOnceAContentViewIsSet) {
  WindowWithCustomControls window(QRect(0, 0, 500, 400), kAll);
  // Set before there is a content view, so the value has to be kept until the row is installed.
  window.setControlsTop(40);
  EXPECT_EQ(window.controlsTopConstraint(), nullptr) << "no content view, no constraints";
  auto* content = new QWidget;
  window.setContentView(content);
  window.show();
  ASSERT_NE(window.controlsTopConstraint(), nullptr);
  EXPECT_EQ(window.stackView()->parentWidget(), content);
  // 24 is the leading offset in use when none was set.
  EXPECT_EQ(window.stackView()->pos(), QPoint(24, 40)) << "the value set before installing is used";
  EXPECT_GT(window.stackView()->width(), 0);

  LayoutConstraint* top = window.controlsTopConstraint();
  window.setContentView(content);
  EXPECT_EQ(window.controlsTopConstraint(), top) << "the same content view again adds nothing";
  // Two constraints, one for the top and one for the leading side; a second install would make
  // more.
  EXPECT_EQ(window.stackView()->findChildren<LayoutConstraint*>().size(), 2);

  window.setControlsTop(10);
  window.setControlsLeading(12);
  EXPECT_EQ(window.stackView()->pos(), QPoint(12, 10)) << "a change moves the row at once";

  auto* later = new QWidget(content);
  later->show();
  // Qt keeps sibling widgets in stacking order in children(), with the topmost last, so the row
  // has been raised above the new view.
  EXPECT_EQ(content->children().last(), window.stackView()) << "the row stays above later content";

  auto* replacement = new QWidget;
  window.setContentView(replacement);
  EXPECT_EQ(window.stackView()->parentWidget(), replacement);
  EXPECT_EQ(content->parentWidget(), nullptr) << "the old content view is handed back";
  // With no parent left, the old view is the test's to delete. The row must have moved out of it
  // by then, or it would be deleted along with it.
  delete content;
  EXPECT_EQ(window.stackView()->pos(), QPoint(12, 10));
}

TEST(WindowWithCustomControls, ButtonsRunTheirTargetsAndKeyEquivalents) {
  auto window = makeWindow();
  activate(*window);
  int closes = 0;
  // The target takes the place of closing: it runs on the click and on the key, and the window
  // stays open until a target calls performClose.
  window->setTarget([&] { ++closes; }, NSWindowButton::closeButton);
  window->setKeyEquivalent(QStringLiteral("\x1b"), NSWindowButton::closeButton);
  QTest::mouseClick(&button(*window, NSWindowButton::closeButton), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(closes, 1);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(window->isVisible());

  window->setTarget([&] { window->performClose(); }, NSWindowButton::closeButton);
  QTest::mouseClick(&button(*window, NSWindowButton::closeButton), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(window->isVisible());
}

TEST(WindowWithCustomControls, TheZoomButtonTogglesFullScreenOrWithAltMaximises) {
  auto window = makeWindow();
  activate(*window);
  auto& zoom = button(*window, NSWindowButton::zoomButton);
  QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(window->isFullScreen());
  QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(window->isFullScreen());

  QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
  // Alt is given both as a key pressed on the window and as the click's modifier, as with a real
  // keyboard.
  QTest::mouseClick(&zoom, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
  QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_TRUE(window->isMaximized());
}

TEST(WindowWithCustomControls, AfterMinimisingTheButtonIsNoLongerShownHovered) {
  auto window = makeWindow();
  activate(*window);
  auto& minimise = button(*window, NSWindowButton::miniaturizeButton);
  // With no delay, the hover state can be refreshed on the next turns of the event loop and the
  // test need not wait long.
  minimise.setHoverRefreshDelay(std::chrono::milliseconds(0));
  movePointer(minimise, QPoint(5, 5));
  ASSERT_TRUE(minimise.isHovered());
  // No pointer movement follows the click, so the button has to drop its hovered state by itself.
  QTest::mouseClick(&minimise, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(window->isMinimized());
  processEventsUntil([&] { return !minimise.isHovered(); });
  EXPECT_FALSE(minimise.isHovered());
  EXPECT_EQ(minimise.displayedImage().cacheKey(), minimise.mainImage().cacheKey());
}

TEST(WindowWithCustomControls, ResizingStartsFromTheEdgesAndMovingFromTheBackgroundWhenAllowed) {
  WindowSystemMovesScope system;
  auto window = makeWindow();
  // A resize starts from the press, so plain clicks are enough. In a window 500 wide, x = 498 is
  // on the right edge, and (1, 1) is in the corner, which gives two edges.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(498, 200));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
  ASSERT_EQ(system.moves->requests.size(), 2u);
  EXPECT_FALSE(system.moves->requests[0].move);
  EXPECT_EQ(system.moves->requests[0].edges, Qt::RightEdge);
  EXPECT_EQ(system.moves->requests[1].edges, Qt::TopEdge | Qt::LeftEdge);

  system.moves->requests.clear();
  const QPoint background(250, 200);
  const QPoint beyond(0, startDragDistance());
  pressMoveAndRelease(window->windowHandle(), background, beyond);
  EXPECT_TRUE(system.moves->requests.empty()) << "not movable by its background";
  window->setMovableByWindowBackground(true);
  pressMoveAndRelease(window->windowHandle(), background, QPoint());
  EXPECT_TRUE(system.moves->requests.empty()) << "a click on the background is only a click";
  pressMoveAndRelease(window->windowHandle(), background, beyond);
  // The click before left no request behind, so this count is the drag's alone.
  ASSERT_EQ(system.moves->requests.size(), 1u);
  EXPECT_TRUE(system.moves->requests[0].move);
  EXPECT_EQ(system.moves->requests[0].window, window.get());
}

TEST(AlertWindowCanBecomeKeyWindow, MovesByItsBackgroundOnlyWhenDraggedAndOnlyWhenAllowed) {
  WindowSystemMovesScope system;
  AlertWindowCanBecomeKeyWindow window;
  window.resize(300, 200);
  window.show();
  // The events below are sent to the window's handle, so the window should be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint background(150, 100);
  const QPoint beyond(startDragDistance(), 0);
  pressMoveAndRelease(window.windowHandle(), background, beyond);
  EXPECT_EQ(system.moves->moveCount(), 0) << "not movable by its background";
  window.setMovableByWindowBackground(true);
  pressMoveAndRelease(window.windowHandle(), background, QPoint());
  EXPECT_EQ(system.moves->moveCount(), 0) << "a click is only a click";
  pressMoveAndRelease(window.windowHandle(), background, beyond);
  ASSERT_EQ(system.moves->moveCount(), 1);
  EXPECT_EQ(system.moves->requests.back().window, &window);
}

TEST(WindowWithCustomControls, TheKeyWindowKindOffersOnlyCloseAndMovesByItsBackground) {
  // No mask is passed: the kind sets its own, which leaves out minimising and resizing, so the
  // grips stay hidden as well.
  WindowWithCustomControlsCanBecomeKeyWindow window(QRect(0, 0, 300, 200));
  window.setContentView(new QWidget);
  window.show();
  // Unlike the plain kind, this one is movable by its background from the start.
  EXPECT_TRUE(window.isMovableByWindowBackground());
  EXPECT_TRUE(window.canBecomeKeyWindow());
  EXPECT_TRUE(button(window, NSWindowButton::closeButton).isVisible());
  EXPECT_FALSE(button(window, NSWindowButton::miniaturizeButton).isVisible());
  EXPECT_FALSE(button(window, NSWindowButton::zoomButton).isVisible());
  EXPECT_TRUE(window.findChildren<WindowResizeGrip*>().first()->isHidden());
}

}  // namespace
