/*
 * Drags the resize view by hand and checks the width of the constrained panel, the number stored
 * under savePanelWidthKey, and the width restoreWidthWithConstraint works out from that number for
 * a given window. A drag runs setConstraint, beginResize with a start x and the window's width,
 * dragTo with later x positions, then endResize. View and tests meet in the process-wide
 * UserDefaults::standard(), which the fixture replaces with an empty in-memory store before each
 * test. The limits are taken from MainWindowLayout, so most expected widths follow the layout when
 * it changes.
 */
#include <gtest/gtest.h>

#include "settings/UserDefaults.h"
#include "shell/MainWindowLayout.h"
#include "shell/ResizePanelView.h"

namespace {

class RecordingDelegate : public ResizePanelViewDelegate {
 public:
  int will = 0, did = 0;
  void resizePanelViewWillResize(ResizePanelView*) override { ++will; }
  void resizePanelViewDidResize(ResizePanelView*) override { ++did; }
};

class ResizePanel : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  // Gives an invalid QVariant while nothing is stored, which lets a test tell an absent width from
  // a wrong one.
  QVariant stored() const { return UserDefaults::standard()->value(QStringLiteral("savePanelWidthKey")); }
};

TEST_F(ResizePanel, DragsWidenToTheLeftWithinTheWindowsRangeAndAreStoredForTheDefaultWindow) {
  const double least = MainWindowLayout::panelMinimumWidth();
  const double usual = MainWindowLayout::panelDefaultWidth();
  const double wide = 1600;
  const double wideMost = MainWindowLayout::panelMaximumWidth(1600);
  struct Case {
    double windowWidth;
    double startWidth;
    double drag;  // to the right when positive
    double expected;
  };
  // The width changes by the negated drag: -50 gives usual + 50, while 400 asks for usual - 400
  // and stops at the least width. In the least window even a drag to the left gains nothing,
  // because there the pane has no room to grow.
  const Case cases[] = {
      {MainWindowLayout::kDefaultWidth, usual, -50, usual + 50},
      {MainWindowLayout::kDefaultWidth, usual, 400, least},
      {wide, least + 100, -50, least + 150},
      {wide, least + 100, -5000, wideMost},
      {wide, wideMost, -10, wideMost},
      {double(MainWindowLayout::minimumWidth()), least, -100, least},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << " " << c.startWidth << " " << c.drag);
    QWidget panel;
    panel.setFixedWidth(static_cast<int>(c.startWidth));
    ResizePanelView view;
    view.setConstraint(&panel);
    view.beginResize(500, c.windowWidth);
    view.dragTo(500 + c.drag);
    view.endResize();
    EXPECT_EQ(panel.width(), c.expected);
    EXPECT_EQ(stored().typeId(), QMetaType::Double);
    // Restored in the same window, the panel has the width it was dragged to.
    EXPECT_DOUBLE_EQ(ResizePanelView::restoreWidthWithConstraint(nullptr, c.windowWidth), c.expected);
  }
  EXPECT_GT(wideMost - usual, 300) << "a wide window lets the panel grow well past its usual width";
}

// A press on the grip, or a drag against a bound, in a window where the
// pane cannot change leaves the stored width as it was: the next start at
// the default size shows the pane the user had there, not a wider one.
// What the user does set is stored so that the same window gives it back.
TEST_F(ResizePanel, APressThatChangesNothingKeepsWhatTheUserSetForOtherSizes) {
  const int least = MainWindowLayout::minimumWidth();
  const int usual = MainWindowLayout::panelDefaultWidth();
  const struct {
    const char* name;
    int windowWidth;
    double drag;  // to the right when positive
  } cases[] = {
      {"a press in the least window", least, 0},
      {"a drag to the left in the least window", least, -80},
      {"a drag to the right in the least window", least, 80},
      {"a drag to the right past the least pane at 1100", 1100, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so the usual width is put back for each; otherwise a case would
    // start from what the one before it saved.
    UserDefaults::standard()->setValue(QStringLiteral("savePanelWidthKey"), double(usual));
    QWidget panel;
    const double shown = ResizePanelView::restoreWidthWithConstraint(&panel, c.windowWidth);
    ResizePanelView view;
    view.setConstraint(&panel);
    view.beginResize(500, c.windowWidth);
    view.dragTo(500 + c.drag);
    view.endResize();
    // The same window gives back the pane the user sees now.
    EXPECT_DOUBLE_EQ(ResizePanelView::restoreWidthWithConstraint(nullptr, c.windowWidth), panel.width());
    // A drag that did move the pane stores a new width, so the usual width can be expected back
    // only when the pane ended as wide as it was first shown.
    if (panel.width() == shown) {
      EXPECT_DOUBLE_EQ(ResizePanelView::restoreWidthWithConstraint(nullptr, MainWindowLayout::kDefaultWidth), usual)
          << "at the default size the pane is as the user left it";
    }
  }
}

TEST_F(ResizePanel, EveryDragStepSavesTheWidthAtOnce) {
  auto defaults = std::make_shared<MemoryUserDefaults>();
  // Replaces the store from SetUp with one the test holds by its own type, since synchronizeCount
  // is asked of MemoryUserDefaults.
  UserDefaults::setStandard(defaults);
  QWidget panel;
  panel.setFixedWidth(400);
  ResizePanelView view;
  view.setConstraint(&panel);
  // The panel is 400 wide when it is handed over and gets its usual width before the press. The
  // final check for usual + 30 thus holds only if the start width is read at beginResize and not
  // at setConstraint.
  panel.setFixedWidth(MainWindowLayout::panelDefaultWidth());
  view.beginResize(500, MainWindowLayout::kDefaultWidth);
  for (int step = 1; step <= 3; ++step) {
    // Positions are absolute: 490, 480 and 470 against a start of 500 give 10, 20 and 30 more than
    // the start width. Adding the steps up would give 60.
    view.dragTo(500 - 10 * step);
    EXPECT_EQ(defaults->synchronizeCount(), step) << "saved only later";
  }
  view.endResize();
  EXPECT_DOUBLE_EQ(stored().toDouble(), MainWindowLayout::panelDefaultWidth() + 30);
}

TEST_F(ResizePanel, WithoutAPanelNothingChangesButTheDelegateHearsBothEndsAndIsHeldWeakly) {
  auto delegate = std::make_shared<RecordingDelegate>();
  ResizePanelView view;
  view.setDelegate(delegate);
  view.beginResize(500, 1400);
  view.dragTo(400);
  view.endResize();
  EXPECT_EQ(delegate->will, 1);
  EXPECT_EQ(delegate->did, 1);
  EXPECT_FALSE(stored().isValid());
  std::weak_ptr<RecordingDelegate> watch = delegate;
  delegate.reset();
  EXPECT_TRUE(watch.expired()) << "the view does not keep its delegate alive";
  // The delegate is gone by now, so this second drag has nothing to count; it passes by running
  // through without one.
  view.beginResize(500, 1400);
  view.endResize();
}

TEST_F(ResizePanel, TheRestoredWidthFallsBackAndFitsTheNewWindow) {
  const double usual = MainWindowLayout::panelDefaultWidth();
  const double least = MainWindowLayout::panelMinimumWidth();
  const double narrow = MainWindowLayout::minimumWidth();
  struct Case {
    QVariant stored;
    double windowWidth;
    double expected;
  };
  // Half of the extra window width goes to the pane: a stored usual + 40 in a window 200 wider
  // gives usual + 40 + 100. A missing value or a text falls back to the usual width, and numbers
  // outside the range, such as 5000 or 10, end at the nearest bound.
  const Case cases[] = {
      {QVariant(), MainWindowLayout::kDefaultWidth, usual},
      {QVariant(QStringLiteral("wide")), MainWindowLayout::kDefaultWidth, usual},
      {QVariant(usual + 40), MainWindowLayout::kDefaultWidth, usual + 40},
      {QVariant(usual + 40), MainWindowLayout::kDefaultWidth + 200, usual + 140},
      {QVariant(5000.0), narrow, least},
      {QVariant(5000.0), 1600, double(MainWindowLayout::panelMaximumWidth(1600))},
      {QVariant(10.0), MainWindowLayout::kDefaultWidth, least},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.toString().toStdString() << " " << c.windowWidth);
    if (c.stored.isValid())
      UserDefaults::standard()->setValue(QStringLiteral("savePanelWidthKey"), c.stored);
    else
      UserDefaults::standard()->removeValue(QStringLiteral("savePanelWidthKey"));
    QWidget panel;
    EXPECT_DOUBLE_EQ(ResizePanelView::restoreWidthWithConstraint(&panel, c.windowWidth), c.expected);
    EXPECT_EQ(panel.width(), c.expected);
  }
}

}  // namespace
