/*
 * Tests a strip with two buttons, contact and help desk, and the presenter that supplies their
 * actions. The view controller runs the pair of closures from its last configure call. The
 * presenter wires its own actions in, and once it is gone those closures do nothing, even if
 * someone still holds copies or the strip is still in a container. Clicks are real mouse events,
 * counted in PanelPresses.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "EventLoop.h"
#include "uikit/HoverCustomButton.h"
#include "windows/ExtraToolsPanelPresenter.h"
#include "windows/ExtraToolsPanelViewController.h"

namespace {

struct PanelPresses {
  int contact = 0;
  int helpDesk = 0;
};

void pressBoth(ExtraToolsPanelViewController& panel) {
  QTest::mouseClick(panel.contactUsButton(), Qt::LeftButton);
  QTest::mouseClick(panel.showHelpDeskButton(), Qt::LeftButton);
}

TEST(ExtraToolsPanel, ButtonsShowTheirImagesTooltipsAndPointingHand) {
  ExtraToolsPanelViewController panel;
  ASSERT_NE(panel.contactUsButton(), nullptr);
  ASSERT_NE(panel.showHelpDeskButton(), nullptr);
  EXPECT_EQ(panel.contactUsButton()->toolTip(), QStringLiteral("Premium Support"));
  EXPECT_EQ(panel.showHelpDeskButton()->toolTip(), QStringLiteral("Help Desk"));
  for (HoverCustomButton* button : {panel.contactUsButton(), panel.showHelpDeskButton()}) {
    ASSERT_TRUE(button->useCursor().has_value());
    EXPECT_EQ(button->useCursor()->shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(button->image().isNull()) << "its image is drawn";
    EXPECT_TRUE(button->title().isEmpty());
  }
}

TEST(ExtraToolsPanel, PressesRunOnlyTheLastConfiguredPair) {
  ExtraToolsPanelViewController panel;
  // Sized and shown before clicking, because QTest aims at the middle of each button.
  panel.view()->resize(200, 40);
  panel.view()->show();
  // Before any closures a press does nothing.
  pressBoth(panel);

  PanelPresses first;
  PanelPresses second;
  // The second call replaces both closures instead of adding to them, so two rounds of presses
  // give 0 for the first pair and 2 and 2 for the second.
  panel.configure([&] { ++first.contact; }, [&] { ++first.helpDesk; });
  panel.configure([&] { ++second.contact; }, [&] { ++second.helpDesk; });
  pressBoth(panel);
  pressBoth(panel);
  EXPECT_EQ(first.contact + first.helpDesk, 0);
  EXPECT_EQ(second.contact, 2);
  EXPECT_EQ(second.helpDesk, 2);
}

TEST(ExtraToolsPanel, PresenterRunsItsActionsOnlyWhileItExists) {
  PanelPresses presses;
  // The presenter takes the help desk action first and the contact action second, the reverse of
  // configure. Swapping them would still compile.
  auto presenter = std::make_unique<ExtraToolsPanelPresenter>([&] { ++presses.helpDesk; }, [&] { ++presses.contact; });
  ExtraToolsPanelViewController& panel = presenter->vc();
  panel.view()->resize(200, 40);
  panel.view()->show();
  pressBoth(panel);
  EXPECT_EQ(presses.contact, 1);
  EXPECT_EQ(presses.helpDesk, 1);

  // The closures, kept by someone else past the presenter's end, do nothing.
  const ExtraToolsPanelViewController::Block contact = panel.contactUsBlock();
  const ExtraToolsPanelViewController::Block helpDesk = panel.showHelpDeskBlock();
  QWidget container;
  presenter->addTo(container);
  // A QPointer turns null if the button is destroyed, so the check after reset() can tell whether
  // the strip survived.
  QPointer<HoverCustomButton> button = panel.contactUsButton();
  presenter.reset();
  contact();
  helpDesk();
  ASSERT_TRUE(button) << "the strip stays in its container";
  QTest::mouseClick(button, Qt::LeftButton);
  // Two direct calls and one click later, the counts are still those of the first round.
  EXPECT_EQ(presses.contact, 1);
  EXPECT_EQ(presses.helpDesk, 1);
}

TEST(ExtraToolsPanel, AddToFillsTheContainerFollowingItsSize) {
  ExtraToolsPanelPresenter presenter;
  QWidget container;
  container.resize(72, 32);
  presenter.addTo(container);
  container.show();
  // The result of the wait is ignored on purpose of the checks below, which report the actual
  // geometry if it timed out.
  processEventsUntil([&] { return presenter.view()->geometry() == container.rect(); });
  EXPECT_EQ(presenter.view()->parentWidget(), &container);
  EXPECT_EQ(presenter.view()->geometry(), container.rect());
  container.resize(150, 40);
  processEventsUntil([&] { return presenter.view()->geometry() == container.rect(); });
  EXPECT_EQ(presenter.view()->geometry(), QRect(0, 0, 150, 40));
}

}  // namespace
