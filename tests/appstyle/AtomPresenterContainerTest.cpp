/*
 * Checks how the container swaps presenters' views inside a host widget: at once, by a push or pop
 * slide, or by dismissing upwards. Slides are animations that are children of the host, and the
 * tests bring them to their end by hand instead of waiting. The view being shown becomes current
 * when its slide completes, not when it starts, so most tests look at the state both before and
 * after finishOldestSlide().
 */
#include "appstyle/AtomPresenter.h"
#include "appstyle/AtomPresenterContainerImpl.h"

#include <gtest/gtest.h>
#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QPropertyAnimation>

namespace {

// A presenter that owns a plain view.
class PlainAtomPresenter : public AtomPresenter {
 public:
  PlainAtomPresenter() : view_(std::make_unique<QWidget>()) {}
  QWidget* view() override { return view_.get(); }

 private:
  // The presenter keeps ownership even while the container has made the view a child of the host.
  std::unique_ptr<QWidget> view_;
};

struct SlidingContainerFixture : ::testing::Test {
  // Must stay the first member. Members are destroyed in reverse order, so the presenters delete
  // their views before the host goes; the other way round the host would delete its child views
  // and the presenters would delete them again.
  QWidget host;
  AtomPresenterContainerImpl container{&host};
  PlainAtomPresenter a, b, c;

  void SetUp() override {
    host.resize(300, 200);
    host.show();
  }
  // Brings the oldest running slide to its end, as its timer would.
  void finishOldestSlide() {
    // Children are listed in the order they were added, so the first running animation is the
    // oldest. Finished ones that are still children are skipped, and the loop stops after one
    // slide so that overlapping slides can be completed singly.
    for (QAbstractAnimation* slide : host.findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) {
      if (slide->state() != QAbstractAnimation::Running) continue;
      slide->setCurrentTime(slide->totalDuration());
      break;
    }
    QCoreApplication::sendPostedEvents();
  }
  bool inHost(AtomPresenter& presenter) { return presenter.view()->parentWidget() == &host; }
  // The host's child views, bottom first.
  QList<QWidget*> stack() { return host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }
};

}  // namespace

TEST_F(SlidingContainerFixture, ShowingAtOnceReplacesTheCurrentViewAndFillsTheHost) {
  EXPECT_EQ(container.currentVisibleView(), nullptr);
  EXPECT_EQ(container.containerView(), &host);
  container.present(a);
  EXPECT_EQ(container.currentVisibleView(), a.view());
  EXPECT_EQ(a.view()->geometry(), host.rect());
  EXPECT_TRUE(a.view()->isVisible());

  // An odd geometry serves as a marker: had the second present() laid the view out again, it would
  // fill the host.
  a.view()->setGeometry(10, 10, 20, 20);
  container.present(a);
  EXPECT_EQ(a.view()->geometry(), QRect(10, 10, 20, 20)) << "already shown: nothing happens";
  a.view()->setGeometry(host.rect());

  host.resize(400, 250);
  EXPECT_EQ(a.view()->geometry(), host.rect()) << "follows the host's size";

  container.present(b);
  EXPECT_FALSE(inHost(a));
  EXPECT_TRUE(inHost(b));
  EXPECT_EQ(container.currentVisibleView(), b.view());
}

TEST_F(SlidingContainerFixture, APushSlidesTheNewViewInFromTheRightOverTheOldOne) {
  container.present(a);
  container.present(b, AnimationType::push);
  // The view starts at x = 300, the host's width, and so just outside the right edge.
  EXPECT_EQ(b.view()->geometry(), QRect(300, 0, 300, 200));
  EXPECT_EQ(stack(), QList<QWidget*>({a.view(), b.view()})) << "on top";
  EXPECT_EQ(container.currentVisibleView(), a.view()) << "until the slide completes";
  finishOldestSlide();
  EXPECT_EQ(b.view()->geometry(), QRect(0, 0, 300, 200));
  EXPECT_FALSE(inHost(a));
  EXPECT_EQ(container.currentVisibleView(), b.view());
  host.resize(350, 220);
  EXPECT_EQ(b.view()->geometry(), host.rect());
}

TEST_F(SlidingContainerFixture, APopSlidesTheCurrentViewOutToTheRightOverTheNewOne) {
  container.present(a);
  container.present(b, AnimationType::pop);
  EXPECT_EQ(b.view()->geometry(), host.rect());
  EXPECT_EQ(stack(), QList<QWidget*>({b.view(), a.view()})) << "beneath";
  finishOldestSlide();
  EXPECT_FALSE(inHost(a));
  EXPECT_EQ(a.view()->geometry(), QRect(300, 0, 300, 200));
  EXPECT_EQ(container.currentVisibleView(), b.view());
}

// Nothing can slide out, yet the change of current view still waits for the completion, so it
// stays null until then.
TEST_F(SlidingContainerFixture, APopWithoutACurrentViewShowsTheViewAtOnceAndMakesItCurrentLater) {
  container.present(a, AnimationType::pop);
  EXPECT_TRUE(inHost(a));
  EXPECT_EQ(a.view()->geometry(), host.rect());
  EXPECT_EQ(container.currentVisibleView(), nullptr);
  finishOldestSlide();
  EXPECT_EQ(container.currentVisibleView(), a.view());
  container.present(a, AnimationType::push);
  EXPECT_EQ(a.view()->geometry(), host.rect()) << "the current view is not slid again";
}

TEST_F(SlidingContainerFixture, EachCompletionTakesOutWhatIsCurrentAtItsEnd) {
  container.present(a);
  container.present(b, AnimationType::push);
  // Both slides start while a is current. The first completion removes a and makes b current, the
  // second removes b. Had the second slide remembered a from its start, b would be left in the
  // host under c.
  container.present(c, AnimationType::push);
  EXPECT_EQ(container.currentVisibleView(), a.view());
  finishOldestSlide();
  EXPECT_FALSE(inHost(a));
  EXPECT_TRUE(inHost(b));
  EXPECT_EQ(container.currentVisibleView(), b.view());
  finishOldestSlide();
  EXPECT_FALSE(inHost(b));
  EXPECT_TRUE(inHost(c));
  EXPECT_EQ(container.currentVisibleView(), c.view());
}

TEST_F(SlidingContainerFixture, ADismissedViewLeavesUpwardsButStaysCurrent) {
  container.present(a);
  bool completed = false;
  container.dismiss(a, [&completed] { completed = true; });
  EXPECT_FALSE(completed);
  const auto* move = host.findChild<QPropertyAnimation*>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->targetObject(), a.view());
  // The end position is one host height of 200 above the top.
  EXPECT_EQ(move->endValue().toRect(), QRect(0, -200, 300, 200)) << "out through the top edge";
  finishOldestSlide();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(inHost(a));
  EXPECT_EQ(container.currentVisibleView(), a.view());

  // Being current and being in the host are separate after a dismissal. A push looks at the first
  // and does nothing, while showing at once also needs the view to be in the host and puts it
  // back.
  container.present(a, AnimationType::push);
  EXPECT_FALSE(inHost(a)) << "current, so a slide does nothing";
  container.present(a);
  EXPECT_TRUE(inHost(a)) << "not in the host, so showing at once adds it again";
  EXPECT_EQ(a.view()->geometry(), host.rect());
}
