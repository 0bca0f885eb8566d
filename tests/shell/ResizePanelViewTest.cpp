#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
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
  QVariant stored() const { return UserDefaults::standard()->value(QStringLiteral("savePanelWidthKey")); }
};

TEST_F(ResizePanel, DragsWidenToTheLeftWithinTheWindowsRangeAndAreStored) {
  struct Case {
    double windowWidth;
    double startWidth;
    double drag;  // to the right when positive
    double expected;
  };
  const Case cases[] = {
      {1400, 400, -50, 450}, {1400, 400, 200, 311}, {1400, 400, -1000, 688},
      {1400, 688, -10, 688}, {1000, 311, -100, 288}, {1000, 311, 100, 288},
  };
  for (const Case& c : cases) {
    QWidget panel;
    panel.setFixedWidth(static_cast<int>(c.startWidth));
    ResizePanelView view;
    view.setConstraint(&panel);
    view.beginResize(500, c.windowWidth);
    view.dragTo(500 + c.drag);
    view.endResize();
    EXPECT_EQ(panel.width(), c.expected) << c.windowWidth << " " << c.startWidth << " " << c.drag;
    EXPECT_DOUBLE_EQ(stored().toDouble(), c.expected);
    EXPECT_EQ(stored().typeId(), QMetaType::Double);
  }
}

TEST_F(ResizePanel, EveryDragStepSavesTheWidthAtOnce) {
  auto defaults = std::make_shared<MemoryUserDefaults>();
  UserDefaults::setStandard(defaults);
  QWidget panel;
  panel.setFixedWidth(400);
  ResizePanelView view;
  view.setConstraint(&panel);
  view.beginResize(500, 1400);
  for (int step = 1; step <= 3; ++step) {
    view.dragTo(500 - 10 * step);
    EXPECT_EQ(defaults->synchronizeCount(), step) << "saved only later";
  }
  view.endResize();
  EXPECT_DOUBLE_EQ(stored().toDouble(), 430);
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
  view.beginResize(500, 1400);
  view.endResize();
}

TEST_F(ResizePanel, TheRestoredWidthFallsBackAndFitsTheNewWindow) {
  struct Case {
    QVariant stored;
    double windowWidth;
    double expected;
  };
  const Case cases[] = {
      {QVariant(), 1400, 311},
      {QVariant(QStringLiteral("wide")), 1400, 311},
      {QVariant(450.0), 1400, 450},
      {QVariant(600.0), 1100, 388},
      {QVariant(600.0), 1000, 288},
      {QVariant(200.0), 1400, 311},
      {QVariant(450.0), 0, 450},
  };
  for (const Case& c : cases) {
    if (c.stored.isValid()) UserDefaults::standard()->setValue(QStringLiteral("savePanelWidthKey"), c.stored);
    else UserDefaults::standard()->removeValue(QStringLiteral("savePanelWidthKey"));
    QWidget panel;
    EXPECT_DOUBLE_EQ(ResizePanelView::restoreWidthWithConstraint(&panel, c.windowWidth), c.expected)
        << c.stored.toString().toStdString() << " " << c.windowWidth;
    EXPECT_EQ(panel.width(), c.expected);
  }
}

}  // namespace
