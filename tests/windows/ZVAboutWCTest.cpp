/*
 * Checks the about window from its Configurator through to the pages it opens. The configurator
 * decides which buttons exist, which are hidden, how the bottom row is laid out and which images
 * and names are used; assigning it again must be harmless. Page addresses come from the standard
 * defaults, and FakeXdgOpen records what each action opens. Actions are started both by calling
 * the handlers directly and by clicking the buttons, because a handler has to refuse an
 * unconfigured page even when the disabled button is bypassed. The last test looks at the window
 * as AboutFactory builds it for the application.
 */
#include "windows/ZVAboutWC.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPixmap>
#include <QTest>

#include "FakeXdgOpen.h"
#include "FreshStandardDefaults.h"
#include "foundation/Bundle.h"
#include "foundation/SiteAddresses.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/TextAlignment.h"
#include "windows/AboutFactory.h"

namespace {

// Each call makes a new icon with its own cacheKey, which is what the image checks compare. Two
// icons of the same colour would still count as different.
QIcon colourIcon(const QColor& colour) {
  QPixmap pixmap(8, 8);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

// A plain configuration with distinct images, so a test can tell them apart.
ZVAboutWC::Configurator plainConfigurator() {
  // The Facebook and Twitter icons are single images and the YouTube icon is a set of states, so
  // both kinds of content are covered. The width 38 and the name "Kit" are what later tests expect
  // to read back.
  ZVAboutWC::Configurator c;
  const auto plain = std::make_shared<EmptyAttributedStringGenerator>();
  c.aboutLogoLabelTitle = plain;
  c.aboutVersionLabel = plain;
  c.aboutCopyrightLabel = plain;
  c.dialogHeaderTitle = plain;
  c.getAppReleaseVersionWithBuildNumber = QStringLiteral("3.1 (310)");
  c.companyIcon = colourIcon(Qt::red);
  c.faceBookIcon = ZVAboutWCButtonImageContent::image(colourIcon(Qt::blue));
  c.youtubeIcon = ZVAboutWCButtonImageContent::imagesSet({colourIcon(Qt::green), colourIcon(Qt::cyan),
                                                          colourIcon(Qt::magenta)});
  c.twitterIcon = ZVAboutWCButtonImageContent::image(colourIcon(Qt::yellow));
  c.bottomButtonsStackRightWidth = 38;
  c.titleTopDistance = 9;
  c.haveContactUsWindow = true;
  c.defaultAppName = QStringLiteral("Kit");
  c.howUninstallURL = QUrl(QStringLiteral("https://help.example/uninstall"));
  return c;
}

// The text "<gone>" keeps a removed label apart from one that is merely empty, and spares the
// tests a null check.
QString visibleText(const AttributedTextField* label) { return label ? label->stringValue() : QStringLiteral("<gone>"); }

// The image a hover button shows under the pointer.
QIcon hoverImageOf(const HoverCustomButton& button) {
  // The modifier is applied to a blank style, so the image returned comes from the hover state
  // alone. The button must have a hovered state; one set up with a single image through its style
  // has none.
  CustomButtonStyle style;
  button.stateModifiers().at(HoverCustomButton::State::hovered)->apply(style);
  return style.image();
}

class AboutWindow : public ::testing::Test {
 protected:
  // Called only by tests that need working pages; without it the links start out with no address.
  void configureAllAddresses() {
    defaults.set(SiteAddresses::kSiteRootKey, QStringLiteral("https://site.example"));
    defaults.set(SiteAddresses::kFacebookPageKey, QStringLiteral("https://social.example/fb"));
    defaults.set(SiteAddresses::kYouTubeChannelKey, QStringLiteral("https://video.example/ch"));
    defaults.set(SiteAddresses::kTwitterPageKey, QStringLiteral("https://short.example/tw"));
  }

  FreshStandardDefaults defaults;
};

// One configurator change and the window state it should lead to. The change is applied to a fresh
// plain configurator, so a row lists only what differs from that.
struct SwitchCase {
  const char* name;
  std::function<void(ZVAboutWC::Configurator&)> change;
  const char* contactTitle;
  bool privacyLinkShown;
  bool uninstallLinkPresent;
  bool uninstallLinkShown;
  bool creditsPresent;
  bool fillsEqually;
  double rightWidth;
  double centering;
  int bottomSpacing;
};

}  // namespace

TEST_F(AboutWindow, TheConfiguratorSwitchesShapeTheButtonsAndTheBottomRow) {
  // Without a contact window the contact button becomes the privacy button, so the separate
  // privacy link is hidden and the row is laid out evenly with width 90 and centering -2. In the
  // other rows the configured width 38 and centering 0 stay. Removing the uninstall link widens
  // the bottom spacing from 24 to 50.
  const std::vector<SwitchCase> cases = {
      {"plain", [](auto&) {}, "Contact us", true, true, true, true, false, 38, 0, 24},
      {"no contact window", [](auto& c) { c.haveContactUsWindow = false; }, "Privacy Policy", false, true, true, true,
       true, 90, -2, 24},
      {"only terms", [](auto& c) { c.showOnlyTermsAndConditions = true; }, "Privacy Policy", false, true, false, true,
       false, 38, 0, 24},
      {"only terms wins over no contact window",
       [](auto& c) {
         // Both switches turn the contact button into the privacy button but disagree on the
         // layout. The expected width of 38, not 90, shows that the terms switch decides.
         c.showOnlyTermsAndConditions = true;
         c.haveContactUsWindow = false;
       },
       "Privacy Policy", false, true, false, true, false, 38, 0, 24},
      {"credits hidden", [](auto& c) { c.shouldHideCreditsLink = true; }, "Contact us", true, true, true, false, false,
       38, 0, 24},
      {"uninstall hidden", [](auto& c) { c.isHidenHowToUninstallLink = true; }, "Contact us", true, false, false, true,
       false, 38, 0, 50},
  };
  for (const SwitchCase& c : cases) {
    ZVAboutWC about;
    // Built anew for each case, because the change edits it in place.
    ZVAboutWC::Configurator configurator = plainConfigurator();
    c.change(configurator);
    about.setConfigurator(configurator);
    // A second assignment changes nothing more: removals happen once.
    about.setConfigurator(configurator);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(about.aboutContactUsButton()->title(), QString::fromUtf8(c.contactTitle));
    EXPECT_EQ(!about.privacyPolicyButton()->isHidden(), c.privacyLinkShown);
    // Removed and hidden are different results: the uninstall switch takes the button away and
    // leaves a null pointer, while the terms-only switch keeps the button but hides it.
    EXPECT_EQ(about.howUninstallButton() != nullptr, c.uninstallLinkPresent);
    if (about.howUninstallButton()) {
      EXPECT_EQ(!about.howUninstallButton()->isHidden(), c.uninstallLinkShown);
    }
    EXPECT_EQ(about.aboutCreditsButton() != nullptr, c.creditsPresent);
    // Counts the items in the layout, so a removed credits button must leave no empty place
    // behind: three items with it, two without.
    EXPECT_EQ(about.informativeButtonsStackView()->layout()->count(), c.creditsPresent ? 3 : 2);
    EXPECT_EQ(about.bottomStackFillsEqually(), c.fillsEqually);
    EXPECT_EQ(about.bottomButtonsStackRightWidthConstraint(), c.rightWidth);
    EXPECT_EQ(about.stackViewCenteringConstraint(), c.centering);
    // The cast relies on the bottom row using a horizontal box layout.
    EXPECT_EQ(static_cast<QHBoxLayout*>(about.bottomStackView()->layout())->spacing(), c.bottomSpacing);
    // The terms link has to stay visible under every combination in the table.
    EXPECT_FALSE(about.termsConditionsButton()->isHidden());
  }
}

TEST_F(AboutWindow, TheNameComesFromTheConfiguratorThenTheBundleThenAPlaceholder) {
  ZVAboutWC about;
  about.setConfigurator(plainConfigurator());
  EXPECT_EQ(about.window()->windowTitle(), "About Kit");
  EXPECT_EQ(visibleText(about.titleNameLabel()), "About Kit");
  EXPECT_EQ(visibleText(about.logoLabel()), "Kit");
  EXPECT_EQ(visibleText(about.versionLabel()), "Version 3.1 (310)");
  // The setter takes the bare version and the window adds the word "Version", so "3.2" is shown as
  // "Version 3.2".
  about.setAppReleaseVersionWithBuildNumber(QStringLiteral("3.2"));
  EXPECT_EQ(visibleText(about.versionLabel()), "Version 3.2");

  // A separate window is used for the second step, where no name is configured and the bundle's
  // name has to appear.
  ZVAboutWC fromBundle;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  configurator.defaultAppName.reset();
  fromBundle.setConfigurator(configurator);
  EXPECT_EQ(fromBundle.window()->windowTitle(), "About " + *Bundle::main().bundleName());
  // A bundle with no entries leaves nothing to fall back on, so the fixed placeholder is used. An
  // empty string is different: it is a given name, and only an absent one moves on to the bundle.
  EXPECT_EQ(ZVAboutWC::displayedAppName(std::nullopt, Bundle(QVariantMap{})), "App Name");
  EXPECT_EQ(ZVAboutWC::displayedAppName(QStringLiteral(""), Bundle::main()), "") << "a given name is kept as it is";
}

TEST_F(AboutWindow, LogoAndIconImagesFollowTheirContentKind) {
  ZVAboutWC about;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  about.setConfigurator(configurator);
  // Without a state set the logo shows its one image in every state.
  const qint64 logo = configurator.companyIcon.cacheKey();
  EXPECT_EQ(about.zelvaneIcon()->image().cacheKey(), logo);
  EXPECT_EQ(about.zelvaneIcon()->alternateImage().cacheKey(), logo);
  EXPECT_EQ(hoverImageOf(*about.zelvaneIcon()).cacheKey(), logo);
  // A single image goes through the style, not the hover states.
  EXPECT_EQ(about.faceBookIcon()->style()->image().cacheKey(),
            configurator.faceBookIcon.singleImage().cacheKey());
  // With no state modifiers the hover state has no image of its own, so hoverImageOf() must not be
  // called for this button.
  EXPECT_TRUE(about.faceBookIcon()->stateModifiers().empty());
  const HoverCustomButton::ImagesSet youtube = configurator.youtubeIcon.imagesSetValue();
  EXPECT_EQ(about.youtubeIcon()->image().cacheKey(), youtube.image.cacheKey());
  EXPECT_EQ(hoverImageOf(*about.youtubeIcon()).cacheKey(), youtube.hoverImage.cacheKey());
  EXPECT_EQ(about.youtubeIcon()->alternateImage().cacheKey(), youtube.alternativeImage.cacheKey());

  // companyIcon is still set here, so the check shows that a set of images takes precedence over
  // the single logo. It also shows that a later assignment updates the images of an existing
  // window.
  configurator.companyIconSet = HoverCustomButton::ImagesSet{colourIcon(Qt::white), colourIcon(Qt::gray),
                                                             colourIcon(Qt::black)};
  about.setConfigurator(configurator);
  EXPECT_EQ(about.zelvaneIcon()->image().cacheKey(), configurator.companyIconSet->image.cacheKey());
  EXPECT_EQ(hoverImageOf(*about.zelvaneIcon()).cacheKey(), configurator.companyIconSet->hoverImage.cacheKey());
}

TEST_F(AboutWindow, TheSameBackgroundViewStaysAndANewOneReplacesIt) {
  ZVAboutWC about;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  // The pointer turns null once the view is destroyed, which lets the test tell a deleted view
  // from one that was only taken out.
  QPointer<QWidget> first = new QWidget;
  configurator.backgroundView = first;
  about.setConfigurator(configurator);
  ASSERT_EQ(about.backgroundView(), first.data());
  EXPECT_EQ(first->parentWidget(), about.backgroundContainerView());
  // Among sibling widgets the earlier child is painted below the later ones, so index 0 keeps the
  // background under the window's content.
  EXPECT_EQ(about.backgroundContainerView()->children().indexOf(first.data()), 0) << "below everything";
  about.setConfigurator(configurator);
  // Deferred deletions are carried out now, so a view wrongly marked for deletion by the second
  // assignment would be gone before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(first.isNull());
  // The window was not shown, so visibility is asked relative to the container; isVisible() would
  // be false in any case.
  EXPECT_TRUE(first->isVisibleTo(about.backgroundContainerView()));

  configurator.backgroundView = new QWidget;
  about.setConfigurator(configurator);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The replaced view must be destroyed and not merely detached, so callers cannot go on using a
  // background after assigning another.
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(about.backgroundView()->parentWidget(), about.backgroundContainerView());
}

TEST_F(AboutWindow, EachActionOpensItsPage) {
  configureAllAddresses();
  ZVAboutWC about;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  about.setConfigurator(configurator);
  int contacts = 0;
  about.setOnContactUs([&] { ++contacts; });
  // Pairs each handler with the address it should open. All but the last are built from the stored
  // settings; the uninstall page comes from the configurator's own URL.
  const std::vector<std::pair<void (ZVAboutWC::*)(), const char*>> actions = {
      {&ZVAboutWC::aboutZelvaneProductsButtonPressed, "https://site.example/downloads?utm_source=VSL_4&utm_medium=from_app"},
      {&ZVAboutWC::zelvaneLinkButtonPressed, "https://site.example?utm_source=VSL_4&utm_medium=from_app"},
      {&ZVAboutWC::aboutCreditsButtonPressed, "https://site.example/products/credits"},
      {&ZVAboutWC::facebookButtonPressed, "https://social.example/fb"},
      {&ZVAboutWC::youtubeButtonPressed, "https://video.example/ch"},
      {&ZVAboutWC::twitterButtonPressed, "https://short.example/tw"},
      {&ZVAboutWC::termsConditionsButtonPressed, "https://site.example/terms-conditions"},
      {&ZVAboutWC::privacyPolicyButtonPressed, "https://site.example/privacy-policy"},
      {&ZVAboutWC::howUninstallButtonPressed, "https://help.example/uninstall"},
  };
  for (const auto& [action, address] : actions) {
    // A new opener for each action, so its list holds this action's run and nothing from the one
    // before.
    FakeXdgOpen opener;
    (about.*action)();
    // The opener runs as a separate step, so its URLs are read only after the run has ended.
    ASSERT_TRUE(opener.waitForEndedRuns(1)) << address;
    EXPECT_EQ(opener.urls(), QList<QUrl>{QUrl(QString::fromUtf8(address))});
  }
  about.aboutContactUsButtonPressed();
  EXPECT_EQ(contacts, 1) << "with a contact window the button hands over";

  // Without a contact window the contact button opens the privacy page.
  configurator.haveContactUsWindow = false;
  // The callback set earlier is still in place, so the count staying at 1 proves that the button
  // chose the page over the callback.
  about.setConfigurator(configurator);
  FakeXdgOpen opener;
  about.aboutContactUsButtonPressed();
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  EXPECT_EQ(opener.urls(), QList<QUrl>{QUrl(QStringLiteral("https://site.example/privacy-policy"))});
  EXPECT_EQ(contacts, 1);
}

TEST_F(AboutWindow, UnconfiguredLinksAreDisabledAndOpenNothing) {
  ZVAboutWC about;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  // The plain configurator supplies this address itself, so leaving the settings empty would not
  // be enough to disable the uninstall link.
  configurator.howUninstallURL.reset();
  about.setConfigurator(configurator);
  about.window()->show();
  for (CustomButton* link : std::initializer_list<CustomButton*>{
           about.aboutZelvaneProductsButton(), about.aboutCreditsButton(), about.zelvaneIcon(), about.faceBookIcon(),
           about.youtubeIcon(), about.twitterIcon(), about.termsConditionsButton(), about.privacyPolicyButton(),
           about.howUninstallButton()}) {
    EXPECT_FALSE(link->isEnabled()) << link->title().toStdString();
  }
  EXPECT_TRUE(about.aboutContactUsButton()->isEnabled()) << "the contact window needs no address";

  // One opener covers all the presses below, so a page opened by mistake would appear in its list
  // beside the expected one.
  FakeXdgOpen opener;
  for (CustomButton* link : std::initializer_list<CustomButton*>{about.zelvaneIcon(), about.termsConditionsButton(),
                                                                 about.privacyPolicyButton()}) {
    // Qt does not deliver mouse clicks to disabled widgets, so these presses test the buttons.
    QTest::mouseClick(link, Qt::LeftButton);
  }
  // Direct calls go past the disabled state, so each handler has to find out for itself that it
  // has no address.
  about.aboutZelvaneProductsButtonPressed();
  about.facebookButtonPressed();
  about.howUninstallButtonPressed();
  // The twitter page alone is configured: its run is the only one.
  defaults.set(SiteAddresses::kTwitterPageKey, QStringLiteral("https://short.example/tw"));
  // Changing the settings does not by itself enable the icon; the links are checked again when the
  // window is shown.
  about.showWindow();
  EXPECT_TRUE(about.twitterIcon()->isEnabled()) << "showing again reads the settings again";
  EXPECT_FALSE(about.faceBookIcon()->isEnabled());
  QTest::mouseClick(about.twitterIcon(), Qt::LeftButton);
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  // The list holds exactly one address, which also proves that the earlier clicks and calls opened
  // nothing.
  EXPECT_EQ(opener.urls(), QList<QUrl>{QUrl(QStringLiteral("https://short.example/tw"))});
}

TEST_F(AboutWindow, HiddenAndRemovedLinksDoNothingAndEscapeCloses) {
  configureAllAddresses();
  ZVAboutWC about;
  ZVAboutWC::Configurator configurator = plainConfigurator();
  configurator.shouldHideCreditsLink = true;
  configurator.isHidenHowToUninstallLink = true;
  about.setConfigurator(configurator);
  FakeXdgOpen opener;
  // The credits address is configured and the uninstall URL is set, so only the removal of the two
  // buttons can keep these calls from opening a page.
  about.aboutCreditsButtonPressed();
  about.howUninstallButtonPressed();
  // Serves as the marker: its run is the one waited for, and a run from the two calls before it
  // would add to the list.
  about.termsConditionsButtonPressed();
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  EXPECT_EQ(opener.urls(), QList<QUrl>{QUrl(QStringLiteral("https://site.example/terms-conditions"))});

  // This window was given a callback but no configurator, so the handler must cope without one and
  // treat the contact window as available.
  ZVAboutWC unconfigured;
  int contacts = 0;
  unconfigured.setOnContactUs([&] { ++contacts; });
  unconfigured.aboutContactUsButtonPressed();
  EXPECT_EQ(contacts, 1) << "without a configurator the contact button still hands over";

  about.showWindow();
  // Key presses belong to the active window, so the test waits for activation before pressing
  // Escape.
  ASSERT_TRUE(QTest::qWaitForWindowActive(about.window()));
  QTest::keyClick(about.window(), Qt::Key_Escape);
  EXPECT_FALSE(about.window()->isVisible());
}

TEST_F(AboutWindow, TheApplicationsAboutWindow) {
  int contacts = 0;
  // The factory supplies the whole configuration and the caller only the contact action, so the
  // values below are the application's real ones and change along with its name or version.
  const std::unique_ptr<ZVAboutWC> about = AboutFactory::generateAboutWithContactUsBlock([&] { ++contacts; });
  EXPECT_EQ(about->window()->windowTitle(), "About Trevant");
  EXPECT_EQ(visibleText(about->titleNameLabel()), "About Trevant");
  EXPECT_EQ(visibleText(about->logoLabel()), "Trevant");
  EXPECT_EQ(visibleText(about->versionLabel()), "Version 1.0.0 (100)");
  EXPECT_FALSE(visibleText(about->copyrightLabel()).isEmpty());
  EXPECT_EQ(about->aboutZelvaneProductsButton()->title(), "Zelvane Products");
  EXPECT_EQ(about->aboutContactUsButton()->title(), "Contact us");
  // Null, not just hidden: the application's configuration removes both the credits and the
  // uninstall buttons.
  EXPECT_EQ(about->aboutCreditsButton(), nullptr);
  EXPECT_EQ(about->howUninstallButton(), nullptr);
  EXPECT_EQ(about->termsConditionsButton()->title(), "Terms & Conditions");
  EXPECT_FALSE(about->privacyPolicyButton()->isHidden());
  EXPECT_FALSE(about->zelvaneIcon()->image().isNull()) << "the logo image is compiled in";
  EXPECT_FALSE(about->faceBookIcon()->image().isNull());
  // The parent is read through this pointer next, so a window without a background has to stop the
  // test here.
  ASSERT_NE(about->backgroundView(), nullptr);
  EXPECT_EQ(about->backgroundView()->parentWidget(), about->backgroundContainerView());
  EXPECT_EQ(about->headerCornerRadius(), 24.0);
  EXPECT_EQ(about->titleTopConstraint(), 9.0);
  // A real click, not a call to the handler, so the connection from the button to the caller's
  // action is covered as well.
  QTest::mouseClick(about->aboutContactUsButton(), Qt::LeftButton);
  EXPECT_EQ(contacts, 1);
}
