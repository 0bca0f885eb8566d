/*
 * Drives a real window with a line edit and a path bar in its content view to see who gets keys
 * and focus, then checks the background views by their fill paths and rendered pixels. The fixture
 * builds the content, wakes the window before the content, shows it and waits for it to become
 * active, because a widget has the focus only in an active window. The bar and popover tests
 * create their views on their own, without the main window.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "appstyle/FigmaColor.h"
#include "appstyle/PopupWindowMainView.h"
#include "lists/ZVPathControl.h"
#include "shell/AppMainWindow.h"
#include "shell/BottomBarBackgroundView.h"
#include "shell/MainWindowContentView.h"
#include "shell/PanelBackgroudView.h"
#include "shell/RightPanelBackgroundView.h"
#include "shell/TopBarBackgroundView.h"
#include "shell/VSLPopoverContentViewWithColoredBackground.h"
#include "uikit/WidgetTestSupport.h"
#include "uikit/WindowStyle.h"

// A path bar that would take the focus by its own policy, so that only the
// window's refusal by class name keeps it from the list.
class ZVPathControlSubclass : public ZVPathControl {
  Q_OBJECT

 public:
  explicit ZVPathControlSubclass(QWidget* parent) : ZVPathControl(parent) { setFocusPolicy(Qt::StrongFocus); }
};

namespace {

// Records each key offered to it and claims only Left, so one key can show the taken path and
// another the passed-on one.
class KeyListener : public AppMainWindowListener {
 public:
  bool appMainWindowWithHandle(QKeyEvent* event) override {
    keys.push_back(event->key());
    return event->key() == Qt::Key_Left;
  }
  std::vector<int> keys;
};

// The window's own handling of keys, seen from outside.
class RecordingWindow : public AppMainWindow {
 public:
  using AppMainWindow::AppMainWindow;
  std::vector<int> baseKeys;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    AppMainWindow::keyPressEvent(event);
    // A key press arrives accepted, and QWidget's own handler ignores it when it has no use for
    // it. An event still accepted after the base call therefore counts as taken and is left out.
    if (!event->isAccepted()) baseKeys.push_back(event->key());
  }
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest()
      : window_(QRect(100, 100, 600, 400), WindowStyleMask::titled | WindowStyleMask::closable |
                                               WindowStyleMask::resizable) {
    auto* content = new MainWindowContentView;
    list_ = new QLineEdit(content);
    path_ = new ZVPathControlSubclass(content);
    path_->move(0, 40);
    window_.setContentView(content);
    window_.awakeFromNib();
    content->awakeFromNib();
    window_.show();
    window_.activateWindow();
    processEventsUntil([&] { return window_.isActiveWindow(); }, 2000);
  }

  RecordingWindow window_;
  QLineEdit* list_;
  ZVPathControl* path_;
};

TEST_F(MainWindowTest, TheListenerGetsKeysFirstAndWhatItTakesNeverReachesTheWindow) {
  auto listener = std::make_shared<KeyListener>();
  window_.setListener(listener);
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &left);
  QCoreApplication::sendEvent(&window_, &up);
  EXPECT_EQ(listener->keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Up}));
  EXPECT_EQ(window_.baseKeys, std::vector<int>{Qt::Key_Up});
}

TEST_F(MainWindowTest, APathBarNeverTakesTheFocusFromTheList) {
  list_->setFocus();
  ASSERT_TRUE(processEventsUntil([&] { return list_->hasFocus(); }));
  // Two routes to the focus are tried: the window's own call, which must refuse, and a mouse
  // click, which goes through Qt's focus policy.
  EXPECT_FALSE(window_.makeFirstResponder(path_));
  EXPECT_TRUE(list_->hasFocus());
  QTest::mouseClick(path_, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(list_->hasFocus()) << "clicking the path bar";
  // Null clears the focus and still counts as success, and the list can take it again afterwards.
  EXPECT_TRUE(window_.makeFirstResponder(nullptr));
  EXPECT_FALSE(list_->hasFocus());
  EXPECT_TRUE(window_.makeFirstResponder(list_));
  EXPECT_TRUE(list_->hasFocus());
}

TEST_F(MainWindowTest, TheTitleIsTheApplicationsNameAndTheContentHasRoundCorners) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Trevant"));
  EXPECT_TRUE(window_.canBecomeMainWindow());
  auto* content = static_cast<MainWindowContentView*>(window_.contentView());
  EXPECT_DOUBLE_EQ(content->cornerRadius(), 32);
  for (const QSize size : {QSize(600, 400), QSize(300, 250)}) {
    content->resize(size);
    const QImage image = rendered(*content);
    // With radius 32 the pixel at (1, 1) has its centre about 43 from the arc's centre at (32,
    // 32), so it lies outside the curve. The second size shows that the clip follows a resize.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "corner clipped at " << size.width();
    EXPECT_EQ(image.pixelColor(size.width() - 2, size.height() - 2).alpha(), 0);
    EXPECT_GT(image.pixelColor(size.width() / 2, size.height() / 2).alpha(), 0);
  }
}

TEST(MainWindowBars, TheRightPanelRoundsItsCornersByItsRadius) {
  RightPanelBackgroundView panel;
  panel.resize(200, 100);
  EXPECT_TRUE(panel.fillPath().contains(QPointF(0.2, 0.2))) << "a plain rectangle at 0";
  panel.setCornerRadius(12);
  // (1, 1) is about 15.6 from the arc's centre at (12, 12), farther than the radius, while the
  // centre itself is inside.
  EXPECT_FALSE(panel.fillPath().contains(QPointF(1, 1)));
  EXPECT_TRUE(panel.fillPath().contains(QPointF(12, 12)));
  // The design colour at half opacity.
  EXPECT_NEAR(rendered(panel).pixelColor(100, 50).alpha(), 128, 2);
}

TEST(MainWindowBars, OnlyTheOuterCornerOfEachBarIsRounded) {
  TopBarBackgroundView top;
  top.resize(300, 60);
  EXPECT_FALSE(top.fillPath().contains(QPointF(297, 2))) << "top right";
  EXPECT_TRUE(top.fillPath().contains(QPointF(2, 2)));
  EXPECT_TRUE(top.fillPath().contains(QPointF(297, 58)));
  BottomBarBackgroundView bottom;
  bottom.resize(300, 60);
  EXPECT_FALSE(bottom.fillPath().contains(QPointF(297, 57))) << "bottom right";
  EXPECT_TRUE(bottom.fillPath().contains(QPointF(297, 2)));
  EXPECT_TRUE(bottom.fillPath().contains(QPointF(2, 57)));
  EXPECT_GT(rendered(bottom).pixelColor(150, 30).alpha(), 0);
  PanelBackgroudView plain;
  plain.resize(20, 20);
  // This view leaves its middle transparent, unlike the bar above.
  EXPECT_EQ(rendered(plain).pixelColor(10, 10).alpha(), 0);
}

TEST(VSLPopoverContentViewWithColoredBackground, TheBackgroundIsLaidBehindThePopoverOnce) {
  QWidget popover(nullptr, Qt::Window);
  popover.resize(320, 200);
  auto* content = new VSLPopoverContentViewWithColoredBackground(&popover);
  content->setGeometry(10, 10, 300, 180);
  popover.show();
  QCoreApplication::processEvents();
  PopupWindowMainView* background = content->backgroundView();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->parentWidget(), &popover);
  EXPECT_EQ(background->geometry(), popover.rect());
  EXPECT_TRUE(background->drawSolidBase());
  EXPECT_FALSE(background->drawHeader());
  EXPECT_DOUBLE_EQ(background->cornerRadius(), 32);
  ASSERT_TRUE(background->gradientBorderConfig().has_value());
  EXPECT_DOUBLE_EQ(background->gradientBorderConfig()->lineWidth, 1.0);
  // Qt paints sibling widgets in the order of the parent's children, so index 0 is the bottom of
  // the stack.
  EXPECT_EQ(popover.children().indexOf(background), 0) << "behind every other view";

  // Showing the popover again must reuse the background; a second one would be found by the count
  // below.
  popover.hide();
  popover.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(content->backgroundView(), background);
  EXPECT_EQ(popover.findChildren<PopupWindowMainView*>().size(), 1);
  // No events are processed after this resize, so the background has to follow within the call
  // itself.
  popover.resize(400, 260);
  EXPECT_EQ(background->geometry(), popover.rect());
}

}  // namespace

#include "MainWindowTest.moc"
