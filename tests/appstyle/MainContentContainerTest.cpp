/*
 * Checks how a container slides a sheet over its content and back off again. Slides run on the
 * event loop, so each test looks at the state right after the call, runs events until the slide
 * ends, and then looks again. The content hides only after the sheet covers it, and the completion
 * waits until the sheet has left.
 */
#include <gtest/gtest.h>

#include "EventLoop.h"
#include "appstyle/MainContentContainer.h"
#include "appstyle/PresentableAsSheetController.h"

namespace {

class SheetController : public PresentableAsSheetController {
 public:
  SheetController() : view_(std::make_unique<QWidget>()) {}
  QWidget* view() override { return view_.get(); }

 private:
  std::unique_ptr<QWidget> view_;
};

class MainContentContainerTest : public ::testing::Test {
 protected:
  // The container owns the content widget as its parent. It is declared before content_, so it
  // already exists when this initialiser uses it.
  MainContentContainerTest() : content_(new QWidget(&container_)) {
    container_.resize(400, 300);
    content_->resize(400, 300);
    container_.setContentView(content_);
    container_.setSlideDuration(std::chrono::milliseconds(1));
    container_.show();
  }
  bool slideEnds() {
    return processEventsUntil([&] { return !container_.isSliding(); });
  }

  MainContentContainer container_;
  QWidget* content_;
};

TEST_F(MainContentContainerTest, TheSheetSlidesDownOverTheContentWhichHidesWhenTheSlideEnds) {
  auto sheet = std::make_shared<SheetController>();
  container_.presentAsSheet(sheet);
  EXPECT_EQ(sheet->container(), &container_);
  EXPECT_EQ(sheet->view()->parentWidget(), &container_);
  // The start is one container height up, so y is -300.
  EXPECT_EQ(sheet->view()->geometry(), QRect(0, -300, 400, 300)) << "starts just above the top edge";
  EXPECT_TRUE(content_->isVisible()) << "the content shows under the sliding sheet";
  ASSERT_TRUE(slideEnds());
  EXPECT_EQ(sheet->view()->geometry(), QRect(0, 0, 400, 300));
  EXPECT_FALSE(content_->isVisible());

  container_.resize(500, 350);
  EXPECT_EQ(sheet->view()->size(), QSize(500, 350)) << "the sheet follows the container";
}

TEST_F(MainContentContainerTest, DismissingShowsTheContentAndCallsTheCompletionOnceTheSheetIsGone) {
  auto sheet = std::make_shared<SheetController>();
  int completions = 0;
  bool viewGoneAtCompletion = false;
  container_.present(sheet, [&] {
    ++completions;
    // Recorded inside the callback, because a check made after the slide could not show which came
    // first.
    viewGoneAtCompletion = sheet->view()->parentWidget() == nullptr;
  });
  ASSERT_TRUE(slideEnds());
  sheet->container()->dismiss();
  EXPECT_TRUE(content_->isVisible());
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(slideEnds());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(viewGoneAtCompletion);
  EXPECT_EQ(container_.sheetController(), nullptr);

  container_.dismiss();
  // Runs events for a while so that a late second completion would be counted.
  processEventsFor(5);
  EXPECT_EQ(completions, 1) << "without a sheet nothing happens";
}

}  // namespace
