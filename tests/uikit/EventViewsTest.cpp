/*
 * Drives the event views with pointer, window and hand-made events and compares what they report,
 * in order, with an expected log. Both fixtures activate the window and park the pointer at (290,
 * 190), outside the view's 100 by 60 area at (20, 20), so that a later move to (50, 50) is an
 * entry. The announcer tests read a delegate's log, the hovered view tests the values passed to a
 * callback. The announcer has no tracking area until awakeFromNib has run, so its hover tests call
 * that first.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>

#include "WidgetTestSupport.h"
#include "runtime/NotificationCenter.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/NSHoveredView.h"
#include "uikit/ZVEventAnnouncerView.h"
#include "uikit/ZVUpdateLayerHandlingView.h"

namespace {

using Log = std::vector<std::string>;

// Writes each announcement with the flag it announces.
class RecordingDelegate : public ZVEventAnnouncerViewDelegate {
 public:
  void isInKeyWindowChanged(ZVEventAnnouncerView& view) override { log.push_back(flag("key", view.isInKeyWindow())); }
  void isHoveredChanged(ZVEventAnnouncerView& view) override { log.push_back(flag("hovered", view.isHovered())); }
  void isPressedChanged(ZVEventAnnouncerView& view) override { log.push_back(flag("pressed", view.isPressed())); }
  void shouldSelect(ZVEventAnnouncerView&) override { log.push_back("select"); }
  // Hands the log over and leaves it empty, so each expectation covers only what happened since
  // the previous take.
  Log take() { return std::exchange(log, {}); }
  Log log;

 private:
  // Gives "key+" for key and true, "key-" for key and false.
  static std::string flag(const char* name, bool value) { return std::string(name) + (value ? "+" : "-"); }
};

struct AnnouncerFixture : ::testing::Test {
  ShownWindow window{QSize(300, 200)};
  // Held by the fixture so that a test can drop it while the view lives on.
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  ZVEventAnnouncerView* view = nullptr;

  void SetUp() override {
    window.activate();
    movePointer(*window, QPoint(290, 190));
    view = new ZVEventAnnouncerView(window.get());
    view->setGeometry(20, 20, 100, 60);
    view->setDelegate(delegate);
    view->show();
    // Showing the view in the active window can already announce its key state. Delivering pending
    // events and then taking the log lets each test start from an empty one.
    QCoreApplication::processEvents();
    delegate->take();
  }
};

TEST_F(AnnouncerFixture, MovingIntoAWindowAnnouncesItsKeyState) {
  // Being local, this view is destroyed before the fixture's window. Qt then removes it from its
  // parent's children, so it is not deleted twice.
  ZVEventAnnouncerView another;
  another.setDelegate(delegate);
  EXPECT_FALSE(another.isInKeyWindow());
  another.setParent(window.get());
  another.show();
  EXPECT_EQ(delegate->take(), (Log{"key+"}));
  EXPECT_TRUE(another.isInKeyWindow());
}

TEST_F(AnnouncerFixture, AViewMadeInCodeAnnouncesClicksButNoHovering) {
  movePointer(*window, QPoint(50, 50));
  EXPECT_FALSE(view->trackingArea());
  EXPECT_TRUE(delegate->take().empty());
  // The view's (30, 30) is (50, 50) in the window, where the pointer already is.
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(delegate->take(), (Log{"pressed+", "pressed-", "select"}));
}

TEST_F(AnnouncerFixture, AWokenViewAnnouncesEveryHoverChangeEvenRepeated) {
  view->awakeFromNib();
  ASSERT_TRUE(view->trackingArea());
  EXPECT_EQ(view->trackingArea()->options(), TrackingArea::mouseEnteredAndExited | TrackingArea::activeAlways);
  movePointer(*window, QPoint(50, 50));
  EXPECT_EQ(delegate->take(), (Log{"hovered+"}));
  // The pointer has not moved: this entry is sent by hand while the view is already hovered.
  QEnterEvent enter(QPointF(5, 5), QPointF(25, 25), QPointF(25, 25));
  QCoreApplication::sendEvent(view, &enter);
  EXPECT_EQ(delegate->take(), (Log{"hovered+"})) << "a second entry announces again";
  movePointer(*window, QPoint(290, 190));
  EXPECT_EQ(delegate->take(), (Log{"hovered-"}));
}

TEST_F(AnnouncerFixture, WithMoveTrackingEveryMoveAnnouncesTheHoverFlag) {
  view->awakeFromNib();
  view->setTrackMouseMovedEvents(true);
  EXPECT_EQ(view->trackingArea()->options(),
            TrackingArea::mouseEnteredAndExited | TrackingArea::activeAlways | TrackingArea::mouseMoved);
  movePointer(*window, QPoint(50, 50));
  movePointer(*window, QPoint(60, 50));
  movePointer(*window, QPoint(70, 50));
  const Log log = delegate->take();
  // A lower bound, since the first move is also the entry and may announce more than once.
  EXPECT_GE(log.size(), 3u);
  for (const std::string& entry : log) EXPECT_EQ(entry, "hovered+");
}

TEST_F(AnnouncerFixture, AReleaseOutsideTheViewSelectsNothing) {
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(30, 30));
  // Window point (250, 150) is (230, 130) in the view, 20 less on each axis, and so beyond its 100
  // by 60 size. The press still ends, but without a selection.
  placePointer(window->mapToGlobal(QPoint(250, 150)));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(230, 130));
  EXPECT_EQ(delegate->take(), (Log{"pressed+", "pressed-"}));
}

TEST_F(AnnouncerFixture, AReleaseOverAPartScrolledOutOfSightSelectsNothing) {
  auto* scrollArea = new QScrollArea(window.get());
  scrollArea->setGeometry(150, 0, 150, 100);
  auto* content = new QWidget;
  content->resize(150, 400);
  auto* inner = new ZVEventAnnouncerView(content);
  // The scroll area shows at most the top 100 of the content's 400 pixels, so a view starting at
  // 150 is out of sight. The click below falls inside the view's rectangle, yet it must not
  // select.
  inner->setGeometry(0, 150, 100, 40);
  inner->setDelegate(delegate);
  scrollArea->setWidget(content);
  scrollArea->show();
  QCoreApplication::processEvents();
  delegate->take();
  placePointer(inner->mapToGlobal(QPoint(10, 10)));
  QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(delegate->take(), (Log{"pressed+", "pressed-"}));
}

TEST_F(AnnouncerFixture, LosingKeyDropsTheHoverFirstThenAnnouncesTheKeyState) {
  view->awakeFromNib();
  movePointer(*window, QPoint(50, 50));
  delegate->take();
  const auto other = activateOtherWindow();
  // The pointer stays over the view throughout. The hover goes before the key state changes, and
  // getting key back does not restore it: only key+ follows.
  EXPECT_EQ(delegate->take(), (Log{"hovered-", "key-"}));
  window.activate();
  EXPECT_EQ(delegate->take(), (Log{"key+"}));
}

TEST_F(AnnouncerFixture, TheHoverCursorIsSetAndTheArrowRestoredOnlyWhenOneIsGiven) {
  view->awakeFromNib();
  movePointer(*window, QPoint(50, 50));
  movePointer(*window, QPoint(290, 190));
  // Qt sets this attribute when a widget is given a cursor, so finding it unset after an entry and
  // an exit shows that neither left one behind.
  EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor)) << "without a hover cursor the cursor is never touched";

  view->setHoveredCusor(QCursor(Qt::PointingHandCursor));
  movePointer(*window, QPoint(50, 50));
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  movePointer(*window, QPoint(290, 190));
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AnnouncerFixture, ADelegateThatIsGoneIsSkipped) {
  delegate.reset();
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_FALSE(view->isPressed());
}

struct HoveredViewFixture : ::testing::Test {
  ShownWindow window{QSize(300, 200)};
  NSHoveredView* view = nullptr;
  std::vector<bool> calls;

  void SetUp() override {
    window.activate();
    movePointer(*window, QPoint(290, 190));
    view = new NSHoveredView(window.get());
    view->setGeometry(20, 20, 100, 60);
    view->setOnHoveredValueChanged([this](bool hovered) { calls.push_back(hovered); });
    view->show();
    view->awakeFromNib();
  }
};

TEST_F(HoveredViewFixture, ReportsOnlyRealChanges) {
  EXPECT_EQ(view->trackingArea()->options(), TrackingArea::mouseEnteredAndExited | TrackingArea::activeInKeyWindow);
  movePointer(*window, QPoint(50, 50));
  QEnterEvent enter(QPointF(5, 5), QPointF(25, 25), QPointF(25, 25));
  // The announcer view reports such a repeated entry again; this one calls back only when the flag
  // changes.
  QCoreApplication::sendEvent(view, &enter);
  EXPECT_EQ(calls, (std::vector<bool>{true})) << "a second entry calls nothing";
  movePointer(*window, QPoint(290, 190));
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(HoveredViewFixture, CountsOnlyWhileTheWindowIsKeyAndDropsTheHoverWhenItLosesKey) {
  movePointer(*window, QPoint(50, 50));
  ASSERT_TRUE(view->isHovered());
  QWidget unrelated;
  // The notification's object says which window lost key. One about another widget must leave this
  // view's hover alone.
  NotificationCenter::defaultCenter().post(KeyWindowNotifications::kDidResignKey,
                                           KeyWindowNotifications::object(&unrelated));
  EXPECT_TRUE(view->isHovered());
  const auto other = activateOtherWindow();
  EXPECT_FALSE(view->isHovered());
  movePointer(*window, QPoint(290, 190));
  movePointer(*window, QPoint(50, 50));
  EXPECT_FALSE(view->isHovered()) << "no hover while the window is not key";
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(HoveredViewFixture, HidingReEvaluatesTheHoverOnlyWhenAsked) {
  for (const bool reset : {false, true}) {
    calls.clear();
    movePointer(*window, QPoint(50, 50));
    ASSERT_TRUE(view->isHovered());
    view->setResetHoverOnHiding(reset);
    // The pointer is put outside without the view noticing, so at hide() its hover is out of date.
    // With reset off the flag stays true and no call is made; with reset on it drops and the
    // callback gets false.
    placePointer(window->mapToGlobal(QPoint(290, 190)));
    view->hide();
    EXPECT_EQ(view->isHovered(), !reset) << reset;
    EXPECT_EQ(calls, reset ? (std::vector<bool>{true, false}) : (std::vector<bool>{true})) << reset;
    // Entering and leaving once more ends the hover the first round kept, so the second round
    // starts unhovered. The clear at the top of the loop drops the calls this makes.
    view->show();
    movePointer(*window, QPoint(50, 50));
    movePointer(*window, QPoint(290, 190));
  }
}

TEST_F(HoveredViewFixture, SwitchingTrackingOffRemovesTheArea) {
  view->setTrackingEnable(false);
  EXPECT_FALSE(view->trackingArea());
  movePointer(*window, QPoint(50, 50));
  EXPECT_FALSE(view->isHovered());
  view->setTrackingEnable(true);
  EXPECT_TRUE(view->trackingArea());
}

TEST(ZVUpdateLayerHandlingView, LeavesItsPaintingToTheCallback) {
  ZVUpdateLayerHandlingView view;
  view.resize(10, 10);
  int updates = 0;
  view.setOnUpdateLayer([&] { ++updates; });
  QImage image(10, 10, QImage::Format_ARGB32);
  // Rendering into an image paints the view once without showing it, so exactly one callback is
  // expected.
  view.render(&image);
  EXPECT_EQ(updates, 1);
}

}  // namespace
