/*
 * Exercises the grant access window, which leaves its showing to a present action supplied by its
 * owner. Most tests pass an action that opens it as a sheet, then end it by a posted activation,
 * the close button or a logo report, and count the completions. A window that is no sheet cannot
 * be ended through a parent, so there the tests count the close requests sent to its owner. The
 * rest cover the colours, the title and the stacking of panels.
 */
#include <gtest/gtest.h>

#include "GuideWindowSupport.h"
#include "ProbeFolders.h"
#include "accessview/ZVGrantAccessWC.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/CustomControlButton.h"
#include "uikit/WindowWithCustomControls.h"

namespace {

ZVGrantAccessWC::Configurator grantWindowConfigurator() {
  ZVGrantAccessWC::Configurator configurator;
  configurator.windowCornerRadius = 20;
  configurator.controlsLeading = 16;
  configurator.controlsTop = 14;
  configurator.bgColor = QColor(0x1B, 0x26, 0x35);
  configurator.windowTitle = QStringLiteral("Disk Access");
  configurator.windowTitleStyle = guideTextStyle();
  return configurator;
}

// Shows the window as a sheet of the parent, as an owner would.
ZVGrantAccessWC::PresentAction sheetPresenter() {
  // The validate flag is ignored here. The completion is handed on to the sheet, so it runs when
  // the sheet ends and not when it opens.
  return [](QWidget* parent, bool, QWidget* window, std::function<void()> completion) {
    Tabs::zv_beginSheetCompletion(*parent, *window, std::move(completion));
  };
}

TEST(ZVGrantAccessWC, APostedActivationEndsTheWindowOnlyWhenAccessIsGranted) {
  struct Case {
    ProbeFolders::State state;
    bool ends;
  };
  const Case cases[] = {{ProbeFolders::State::full, true}, {ProbeFolders::State::empty, false}, {ProbeFolders::State::missing, false}};
  ProbeFolders folders;
  for (const Case& each : cases) {
    SCOPED_TRACE(folders.path(each.state).constData());
    // Access is refused while the sheet opens, so only the activation after the switch to the
    // case's folder can end it.
    folders.setBoth(ProbeFolders::State::missing);
    GuideParentWindow parent;
    // As a sheet: its parent ends it.
    ZVGrantAccessWC sheet;
    sheet.setConfigurator(grantWindowConfigurator());
    sheet.setPresentAction(sheetPresenter());
    int ended = 0;
    sheet.presentFor(parent.get(), true, [&] { ++ended; });
    ASSERT_TRUE(sheet.window()->isVisible());
    // As a free window: its owner is asked to close it.
    ZVGrantAccessWC free;
    free.setConfigurator(grantWindowConfigurator());
    // The counter must be observing before the activation is posted. This second controller is
    // never presented, yet it has to react to the activation too.
    CloseRequests requests(free.window());

    folders.setBoth(each.state);
    postDidBecomeActive();
    // One activation reaches both controllers. With the full folder the sheet completes once and
    // one close request is counted; with the empty or missing folder both counts stay 0.
    EXPECT_EQ(ended, int(each.ends));
    EXPECT_EQ(!sheet.window()->isVisible(), each.ends);
    EXPECT_EQ(requests.count, int(each.ends));
  }
}

TEST(ZVGrantAccessWC, ADestroyedWindowHearsNoLaterActivation) {
  ProbeFolders folders;
  folders.setBoth(ProbeFolders::State::full);
  GuideParentWindow parent;
  auto controller = std::make_unique<ZVGrantAccessWC>();
  controller->setPresentAction(sheetPresenter());
  controller->presentFor(parent.get(), false, nullptr);
  // The controller goes while access is granted and without being closed first. It must take its
  // sheet off the parent and no longer react to the activation that follows.
  controller.reset();
  postDidBecomeActive();
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));
}

TEST(ZVGrantAccessWC, TheCloseButtonAndALogoReportEndTheWindow) {
  GuideParentWindow parent;
  ZVGrantAccessWC controller;
  controller.setConfigurator(grantWindowConfigurator());
  controller.setPresentAction(sheetPresenter());
  int ended = 0;
  controller.presentFor(parent.get(), false, [&] { ++ended; });
  controller.window()->buttons().at(NSWindowButton::closeButton)->click();
  EXPECT_EQ(ended, 1);
  // A window closed by its button can be presented again by the same controller. Each showing runs
  // its own completion once, so the count goes from 1 to 2.
  controller.presentFor(parent.get(), false, [&] { ++ended; });
  ASSERT_TRUE(controller.window()->isVisible());
  // No probe folder is chosen in this test: the logo's report by itself is expected to end the
  // window.
  controller.draggableLogoViewDidGrantAccess();
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(controller.window()->isVisible());
}

TEST(ZVGrantAccessWC, WithoutAPresentActionNothingShowsAndNoCompletionRuns) {
  GuideParentWindow parent;
  ZVGrantAccessWC controller;
  int completions = 0;
  controller.presentFor(parent.get(), true, [&] { ++completions; });
  // With no present action the completion is dropped and not run, so a caller must set the action
  // before it waits on a completion.
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(controller.window()->isVisible());

  QWidget* passedWindow = nullptr;
  bool passedValidate = false;
  // This action shows nothing. It records what it was given and completes at once, which proves
  // that the window and the flag arrive unchanged and that the caller's completion is passed
  // through.
  controller.setPresentAction([&](QWidget*, bool validate, QWidget* window, std::function<void()> completion) {
    passedWindow = window;
    passedValidate = validate;
    completion();
  });
  controller.presentFor(parent.get(), true, [&] { ++completions; });
  EXPECT_EQ(passedWindow, controller.window());
  EXPECT_TRUE(passedValidate);
  EXPECT_EQ(completions, 1);
}

TEST(ZVGrantAccessWC, TheConfiguratorPaintsBothFacesAndTitlesTheWindow) {
  ZVGrantAccessWC controller;
  auto configurator = grantWindowConfigurator();
  controller.setConfigurator(configurator);
  EXPECT_EQ(controller.windowBGColoredView()->backgroundColor(), QColor(0x1B, 0x26, 0x35));
  EXPECT_EQ(controller.cornersFixer()->backgroundColor(), QColor(0x1B, 0x26, 0x35));
  EXPECT_EQ(controller.windowBGColoredView()->cornerRadius(), 20);
  EXPECT_EQ(controller.title()->stringValue(), QStringLiteral("Disk Access"));
  EXPECT_EQ(controller.window()->controlsLeading(), 16);
  EXPECT_FALSE(controller.window()->isMovableByWindowBackground());

  // With the colour removed, both faces must turn transparent and not keep the one painted before.
  configurator.bgColor.reset();
  controller.setConfigurator(configurator);
  EXPECT_EQ(controller.windowBGColoredView()->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(controller.cornersFixer()->backgroundColor(), QColor(Qt::transparent));
}

TEST(ZVGrantAccessWC, ASecondPanelIsLaidOverTheFirst) {
  ZVGrantAccessWC controller;
  controller.setGrantAccessConfigurator({});
  QWidget* first = controller.grantAccessVC()->view();
  controller.setGrantAccessConfigurator({});
  QWidget* second = controller.grantAccessVC()->view();
  ASSERT_NE(first, second);
  // Qt lists children from the bottom of the stack to the top, so the higher index means that the
  // second panel covers the first. The first stays in the container and is not removed.
  const QObjectList children = controller.contentContainer()->children();
  EXPECT_TRUE(children.contains(first));
  EXPECT_GT(children.indexOf(second), children.indexOf(first));
}

}  // namespace
