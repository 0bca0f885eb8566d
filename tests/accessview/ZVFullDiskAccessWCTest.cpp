/*
 * Drives the full disk access guidance window through its life: configured, presented over a
 * parent as a sheet or a free window, and closed by a grant, a button or a dismissal. Access is
 * simulated by pointing both probes at a full, empty or missing folder. The controller is then
 * prompted to look again, either by a posted activation or by the end of a logo drag. The probe
 * paths are shared by the whole process, so the tests that change them hold a ProbeFolders, which
 * puts them back.
 */
#include <gtest/gtest.h>

#include "GuideWindowSupport.h"
#include "ProbeFolders.h"
#include "accessview/ZVDraggableLogoView.h"
#include "accessview/ZVFullDiskAccessWC.h"
#include "foundation/MacOSVersion.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/CustomControlButton.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/ZVTextViewContainer.h"

#include <QPushButton>
#include <QVariantAnimation>

namespace {

// Subtitle and link are both on and no background view is set, so a test changes only what it is
// about. The application name travels in the bundle's CFBundleName entry, and the bundle names no
// icon.
ZVFullDiskAccessWC::Configurator fullDiskConfigurator(const QString& appName = QStringLiteral("Trevant")) {
  ZVFullDiskAccessWC::Configurator configurator;
  configurator.windowCornerRadius = 16;
  configurator.windowControlsTop = 18;
  configurator.windowControlsLeading = 20;
  configurator.titleStyle = guideTextStyle();
  configurator.generalTextStyle = guideTextStyle();
  configurator.linkStyle = guideTextStyle();
  configurator.subtitleStyle = guideTextStyle();
  configurator.showSubtitle = true;
  configurator.showLinkButton = true;
  configurator.logoContainerConfig = {QColor(0x2A, 0x3B, 0x52), 24, QColor(255, 255, 255, 60), 1};
  configurator.bundle = ApplicationBundle(QUrl::fromLocalFile(QStringLiteral("/opt/app.desktop")),
                                          {{QStringLiteral("CFBundleName"), appName}});
  return configurator;
}

TEST(ZVFullDiskAccessWC, APostedActivationClosesTheWindowOnlyWhenAccessIsGranted) {
  struct Case {
    ProbeFolders::State state;
    bool sheet;
    bool closes;
  };
  // An empty folder counts as refused just as a missing one does, so only the full folder closes
  // the window, in either mode.
  const Case cases[] = {
      {ProbeFolders::State::full, false, true},
      {ProbeFolders::State::full, true, true},
      {ProbeFolders::State::empty, false, false},
      {ProbeFolders::State::empty, true, false},
      {ProbeFolders::State::missing, false, false},
      {ProbeFolders::State::missing, true, false},
  };
  // Declared outside the loop, so the former probe paths come back once, after the last case's
  // window is gone.
  ProbeFolders folders;
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << folders.path(each.state).constData() << (each.sheet ? " sheet" : " free"));
    // The window opens while access is still refused. A close can then only come from the
    // activation posted after the probes have moved to the case's folder.
    folders.setBoth(ProbeFolders::State::missing);
    GuideParentWindow parent;
    ZVFullDiskAccessWC controller(each.sheet, false);
    controller.setConfigurator(fullDiskConfigurator());
    int ended = 0;
    controller.present(parent.get(), [&] { ++ended; });
    ASSERT_TRUE(controller.window()->isVisible());
    folders.setBoth(each.state);
    postDidBecomeActive();
    EXPECT_EQ(!controller.window()->isVisible(), each.closes);
    // A sheet's completion runs when it ends; a free window's at once.
    EXPECT_EQ(ended, each.sheet ? int(each.closes) : 1);
  }
}

TEST(ZVFullDiskAccessWC, ADestroyedWindowHearsNoLaterActivation) {
  ProbeFolders folders;
  // Access is granted throughout, so a controller still subscribed after its destruction would act
  // on the activation and touch freed memory.
  folders.setBoth(ProbeFolders::State::full);
  GuideParentWindow parent;
  for (bool sheet : {false, true}) {
    auto controller = std::make_unique<ZVFullDiskAccessWC>(sheet, true);
    controller->setConfigurator(fullDiskConfigurator());
    controller->present(parent.get(), nullptr);
    // Destroyed without a dismissal first, so the destructor alone has to end the subscription and
    // take a sheet off its parent.
    controller.reset();
    postDidBecomeActive();
  }
  // The sheet is the loop's last round, so one left behind on the shared parent would still show
  // up here.
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));
}

TEST(ZVFullDiskAccessWC, ALogoDragEndingWithAccessClosesTheWindow) {
  ProbeFolders folders;
  GuideParentWindow parent;
  ZVFullDiskAccessWC controller(false, false);
  controller.setConfigurator(fullDiskConfigurator());
  controller.present(parent.get(), nullptr);
  // The logo view reports to the controller itself, which is the link the two calls below depend
  // on.
  EXPECT_EQ(controller.logoImageView()->listener(), &controller);
  folders.setBoth(ProbeFolders::State::empty);
  // Called directly in place of a real drag. The end of a drag is not enough by itself: with the
  // empty folder the window stays, and with the full one it closes. No activation is posted, so
  // the close comes through this path alone.
  controller.logoImageView()->draggingSessionEnded();
  EXPECT_TRUE(controller.window()->isVisible());
  folders.setBoth(ProbeFolders::State::full);
  controller.logoImageView()->draggingSessionEnded();
  EXPECT_FALSE(controller.window()->isVisible());
}

TEST(ZVFullDiskAccessWC, ASheetWaitsOnItsParentAFreeWindowIsCentredOverIt) {
  GuideParentWindow parent;
  ZVFullDiskAccessWC sheet(true, false);
  sheet.setConfigurator(fullDiskConfigurator());
  int sheetEnded = 0;
  sheet.present(parent.get(), [&] { ++sheetEnded; });
  EXPECT_TRUE(sheet.window()->isVisible());
  EXPECT_EQ(Tabs::zv_topSheet(*parent), sheet.window());
  // A sheet holds its completion back until it ends: the count is 0 while it shows and 1 after the
  // dismissal.
  EXPECT_EQ(sheetEnded, 0);
  sheet.dismiss();
  EXPECT_FALSE(sheet.window()->isVisible());
  EXPECT_EQ(sheetEnded, 1);

  ZVFullDiskAccessWC free(false, true);
  free.setConfigurator(fullDiskConfigurator());
  int freeShown = 0;
  free.present(parent.get(), [&] { ++freeShown; });
  EXPECT_TRUE(free.window()->isVisible());
  EXPECT_EQ(freeShown, 1);
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));
  // The parent is placed at (100, 80) with size 900 by 700. If the platform keeps that and adds no
  // frame, the shared centre is (549, 429), as QRect rounds down from its last pixel at (999,
  // 779).
  EXPECT_EQ(free.window()->frameGeometry().center(), (*parent).frameGeometry().center());
  EXPECT_TRUE(free.window()->isMovableByWindowBackground());
  // Presenting again only brings the shown window forward.
  free.window()->move(5, 5);
  // The window was moved off centre first, so finding it still at (5, 5) proves that it is not
  // centred again. The completion passed with this second call runs as well, which makes the count
  // 2.
  free.present(parent.get(), [&] { ++freeShown; });
  EXPECT_EQ(free.window()->pos(), QPoint(5, 5));
  EXPECT_EQ(freeShown, 2);
  free.window()->buttons().at(NSWindowButton::closeButton)->click();
  EXPECT_FALSE(free.window()->isVisible());
}

// A missing parent must not leave the caller waiting: the completion still runs once in both
// modes, while the window stays hidden and the bounce does not start.
TEST(ZVFullDiskAccessWC, WithoutAParentNothingShowsAndTheCompletionRunsAtOnce) {
  for (bool sheet : {false, true}) {
    ZVFullDiskAccessWC controller(sheet, false);
    controller.setConfigurator(fullDiskConfigurator());
    int completions = 0;
    controller.present(nullptr, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_FALSE(controller.isAnimating());
  }
}

TEST(ZVFullDiskAccessWC, TheBounceRunsOnlyWhileTheWindowShows) {
  GuideParentWindow parent;
  ZVFullDiskAccessWC controller(false, false);
  controller.setConfigurator(fullDiskConfigurator());
  // The same animation object is watched throughout. It is stopped before the first showing, and
  // later only paused, so a new showing can resume it.
  QVariantAnimation* bounce = controller.logoAnimation();
  EXPECT_EQ(bounce->state(), QAbstractAnimation::Stopped);
  controller.present(parent.get(), nullptr);
  EXPECT_TRUE(controller.isAnimating());
  EXPECT_EQ(bounce->state(), QAbstractAnimation::Running);
  // Hiding the window directly goes past dismiss(), so the bounce has to follow the window's
  // visibility and not just the controller's own calls.
  controller.window()->hide();
  EXPECT_EQ(bounce->state(), QAbstractAnimation::Paused);
  controller.present(parent.get(), nullptr);
  EXPECT_EQ(bounce->state(), QAbstractAnimation::Running);
  controller.dismiss();
  EXPECT_EQ(bounce->state(), QAbstractAnimation::Paused);
  // The bounce rises and falls back to rest within its round.
  const std::vector<double> offsets = ZVFullDiskAccessWC::logoBounceOffsets();
  EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 20.0);
  // Starting and ending at 0 lets one round follow another without a jump.
  EXPECT_EQ(offsets.front(), 0.0);
  EXPECT_EQ(offsets.back(), 0.0);
}

TEST(ZVFullDiskAccessWC, TheStepsFollowTheSystemVersionAndTheNameShowsLiterally) {
  struct Case {
    const char* version;
    bool lockStep;
  };
  // 12.6 and 13.0 lie on either side of the change: the lock step is shown for the first and gone
  // for the second. 14.2 checks that it stays gone.
  const Case cases[] = {{"12.6", true}, {"13.0", false}, {"14.2", false}};
  for (const Case& each : cases) {
    const MacOSVersion version{QString::fromLatin1(each.version)};
    ZVFullDiskAccessWC controller(false, false);
    controller.setSystemVersion(version);
    // The name contains markup characters. Taken as rich text, <b> would become formatting and
    // vanish from the plain text, and the search for the literal name would fail. The window is
    // never presented, so configuring alone has to fill the text.
    controller.setConfigurator(fullDiskConfigurator(QStringLiteral("<b>x & y")));
    const QString shown = controller.textView()->text().toPlainText();
    EXPECT_EQ(shown.contains(QStringLiteral("Click the lock")), each.lockStep) << each.version;
    EXPECT_TRUE(shown.contains(QStringLiteral("Drag the <b>x & y icon"))) << shown.toStdString();
  }
}

TEST(ZVFullDiskAccessWC, TheConfiguratorFillsTheTextsTheLinkAndTheLogo) {
  ZVFullDiskAccessWC controller(false, false);
  auto configurator = fullDiskConfigurator();
  configurator.showSubtitle = false;
  configurator.showLinkButton = false;
  controller.setConfigurator(configurator);
  EXPECT_EQ(controller.titleLabel()->stringValue(), QStringLiteral("Grant Full Disk Access"));
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
  // child here, because the window is never shown.
  EXPECT_TRUE(controller.subtitleLabel()->isHidden());
  EXPECT_TRUE(controller.readMoreButton()->isHidden());
  EXPECT_EQ(controller.logoContainer()->cornerRadius(), 24);
  EXPECT_EQ(controller.logoContainer()->backgroundColor(), QColor(0x2A, 0x3B, 0x52));
  // No icon entry: the generic application icon.
  EXPECT_FALSE(controller.logoImageView()->image().isNull());
  EXPECT_EQ(controller.logoImageView()->bundle().bundleURL(), configurator.bundle.bundleURL());
  EXPECT_EQ(controller.window()->controlsTop(), 18);

  configurator.showSubtitle = true;
  configurator.showLinkButton = true;
  // Configuring a second time must bring back what the first pass hid, so the setter has to show
  // these parts as well as hide them.
  controller.setConfigurator(configurator);
  EXPECT_FALSE(controller.subtitleLabel()->isHidden());
  EXPECT_EQ(controller.subtitleLabel()->stringValue(), QStringLiteral("Grant Full Disk Access to find all junk files"));
  EXPECT_FALSE(controller.readMoreButton()->isHidden());
  EXPECT_EQ(controller.readMoreButton()->text(), QStringLiteral("Read more"));
}

TEST(ZVFullDiskAccessWC, TheSameBackgroundStaysAnotherReplacesIt) {
  ZVFullDiskAccessWC controller(false, false);
  // Both widgets are declared after the controller and so are destroyed before it. A QWidget
  // leaves its parent when destroyed, so the container does not delete the one it still holds a
  // second time.
  auto first = std::make_unique<QWidget>();
  auto second = std::make_unique<QWidget>();
  auto configurator = fullDiskConfigurator();
  configurator.backgroundView = first.get();
  controller.setConfigurator(configurator);
  EXPECT_EQ(first->parentWidget(), controller.mainViewContainer());
  controller.setConfigurator(configurator);
  EXPECT_EQ(first->parentWidget(), controller.mainViewContainer());
  // Qt keeps child widgets in stacking order, so index 0 puts the background beneath its siblings.
  // Setting the same view again must not raise it.
  EXPECT_EQ(controller.mainViewContainer()->children().indexOf(first.get()), 0);
  configurator.backgroundView = second.get();
  controller.setConfigurator(configurator);
  // The replaced view is detached and not deleted, so it still belongs to the unique_ptr here.
  EXPECT_EQ(first->parentWidget(), nullptr);
  EXPECT_EQ(second->parentWidget(), controller.mainViewContainer());
  EXPECT_EQ(controller.backgroundView(), second.get());
}

}  // namespace
