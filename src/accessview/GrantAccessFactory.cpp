/*
 * Prepares the grant-access panel: styles, images, texts, layout numbers and click actions are
 * gathered in one Configurator and handed to a new panel. The permission is read once at the start
 * and decides the help picture, title, description, part of the layout and whether the action
 * button shows, so a later change needs a new configurator. Link and action button both lead to
 * the same explanation window, the button after a short delay.
 */
#include "accessview/GrantAccessFactory.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/ApplicationBundle.h"
#include "accessview/DiskAccessExplanation.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/ThemedButtonStyles.h"
#include "foundation/MacOSVersion.h"
#include "foundation/ProductIdentity.h"
#include "uikit/ResourceImages.h"
#include "windows/PreferencesLocalizable.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace {

// Tag names for the two highlighted kinds of run in the description; the markup has to use exactly
// these for the styles to take hold.
const QString kPref1Tag = QStringLiteral("pref1");
const QString kPref2Tag = QStringLiteral("pref2");
const QString kActionButtonImage = QStringLiteral("preferences_general_grant_access_btn");
// Getter and setter share this one value through the reference. It is made on first use, so it
// does not depend on the order in which globals are initialised.
std::chrono::milliseconds& storedPaneOpeningDelay() {
  static std::chrono::milliseconds delay{200};
  return delay;
}

std::shared_ptr<MarkupTextStyler> grantTitleStyle() {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(FigmaTextStyle::style29, FigmaColor::text_main_100percents);
  styler->setParagraphStyle(TextStyleApplierGenerator::paragraphStyle(TextAlignment::left, 18,
                                                                      LineBreakMode::byWordWrapping),
                            MarkupTextStyler::DefaultTag());
  return styler;
}

// Three looks in one styler: untagged text is dimmed, "pref1" keeps its font style in the full
// text colour, and "pref2" has that colour with a different font style.
std::shared_ptr<MarkupTextStyler> grantDescriptionStyle() {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(FigmaTextStyle::style5, FigmaColor::text_callout_56percents);
  styler->setParagraphStyle(TextStyleApplierGenerator::paragraphStyle(TextAlignment::left, 22,
                                                                      LineBreakMode::byWordWrapping),
                            MarkupTextStyler::DefaultTag());
  styler->apply(FigmaTextStyle::style5, FigmaColor::text_main_100percents, kPref1Tag);
  styler->apply(FigmaTextStyle::style4, FigmaColor::text_main_100percents, kPref2Tag);
  return styler;
}

std::shared_ptr<MarkupTextStyler> grantLinkStyle() {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(FigmaTextStyle::style24, FigmaColor::blue_link);
  return styler;
}

// Adds centring to the link style. This leaves the link itself untouched, because grantLinkStyle()
// makes a new styler on each call.
std::shared_ptr<MarkupTextStyler> grantNoteStyle() {
  auto styler = grantLinkStyle();
  styler->setParagraphStyle(TextStyleApplierGenerator::paragraphStyle(TextAlignment::center, std::nullopt,
                                                                      LineBreakMode::byWordWrapping),
                            MarkupTextStyler::DefaultTag());
  return styler;
}

// An icon set on the application wins; the bundle's own is the fallback when none was set.
QIcon applicationIcon() {
  const QIcon icon = QGuiApplication::windowIcon();
  return icon.isNull() ? ApplicationBundle::main().icon() : icon;
}

}  // namespace

std::chrono::milliseconds GrantAccessFactory::paneOpeningDelay() { return storedPaneOpeningDelay(); }

// Affects later presses only: the delay is read when a press starts its timer, so a timer already
// running keeps the old one.
void GrantAccessFactory::setPaneOpeningDelay(std::chrono::milliseconds delay) { storedPaneOpeningDelay() = delay; }

// The caller owns the panel and receives it already configured.
std::unique_ptr<ZVGrantAccessVC> GrantAccessFactory::generateGrantAccessVC() {
  auto panel = std::make_unique<ZVGrantAccessVC>();
  panel->setConfigurator(makeConfigurator());
  return panel;
}

ZVGrantAccessVC::Configurator GrantAccessFactory::makeConfigurator() {
  // Read once and reused below, so that picture, texts, layout and button cannot disagree within
  // one configurator.
  const bool granted = SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk);
  const QString appName = ProductIdentity::appName();

  ZVGrantAccessVC::Configurator c;
  c.titleStyle = grantTitleStyle();
  c.descriptionStyle = grantDescriptionStyle();
  c.actionBtnStyle = ThemedButtonStyles::titleStyle(
      FigmaTextStyle::style1, {CustomButtonStyleDefaultModifier::textColor(nsColor(FigmaColor::text_main_100percents))});
  // Three states of one picture, told apart by suffix: the plain name, "_hover" and "_click".
  // Renaming the base image means renaming all three.
  c.actionButtonImgSet = {ResourceImages::imageNamed(kActionButtonImage),
                          ResourceImages::imageNamed(kActionButtonImage + QStringLiteral("_hover")),
                          ResourceImages::imageNamed(kActionButtonImage + QStringLiteral("_click"))};
  // Fixed to the preferences layout, so the values for a window never reach a panel made here.
  c.layoutConfigurator = layoutConfigurator(GrantAccessUIType::preferences, granted);
  c.grantAccessHelpViewConfig = GrantAccessHelpViewConfig{
      granted ? GrantAccessHelpViewType::granted : GrantAccessHelpViewType::displaySteps, false, appName,
      applicationIcon()};
  if (granted) {
    c.titleString = PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName(appName);
    c.descriptionString = PreferencesLocalizable::fullDiskAccessGrantedDescriptionWithAppName(appName);
  } else {
    c.titleString = PreferencesLocalizable::gaTitleNeedsAccess();
    c.descriptionString = PreferencesLocalizable::grantDiskAccessStepsWithAppName(appName);
  }
  c.linkString = PreferencesLocalizable::linkTitleReadDetailedInstruction();
  c.btnTitle = PreferencesLocalizable::btnTitleOpenPreferencesToGrantAccess();
  c.noAccessNeededString = PreferencesLocalizable::fullDiskAccessIsNotRequired();
  c.linkBtnStyle = grantLinkStyle();
  // No settings page or web page says more here than the explanation.
  c.linkBtnAction = [] { showDiskAccessExplanation(); };
  // With access granted the button is only hidden; its title and action are still filled in.
  c.hideActionButton = granted;
  c.actionBtnAction = [] { openFullDiskAccessPane(); };
  c.hideLogoView = true;
  c.noAccessNeededStyle = grantNoteStyle();
  // Rests on the system version alone, not on whether access is granted.
  c.useSimplifiedLayout =
      SecurityAndPrivacyAccessManager::systemVersion().isMacOSHasVersion(QStringLiteral("13.0.0"), false, true);
  return c;
}

// Sets the distances for two placements, window and preferences. In a window isGranted changes
// only descriptionTrailing; in preferences it also changes the gap between the containers, the
// right width and the title's trailing space.
ZVGrantAccessVC::LayoutConfigurator GrantAccessFactory::layoutConfigurator(GrantAccessUIType type, bool isGranted) {
  ZVGrantAccessVC::LayoutConfigurator layout;
  const bool window = type == GrantAccessUIType::window;
  layout.leftContainerWidth = window ? 350 : 370;
  layout.leftContainerHeight = 325;
  // The window case is tested first. In preferences, gap and right width balance out: 12 + 322
  // with access and 6 + 328 without are both 334, so change one only together with the other.
  layout.distanceBetweenContainers = window ? -45 : isGranted ? 12
                                                              : 6;
  layout.rightContainerTopDistance = window ? 35 : 11;
  layout.leftContainerTopDistance = window ? -37 : 2;
  layout.leftContainerLeadingDistance = window ? 20 : 24;
  layout.rightContainerWidth = window ? 335 : isGranted ? 322
                                                        : 328;
  // The wide 60 applies only in preferences without access, where the title is the one asking for
  // access.
  layout.titleTrailing = window || isGranted ? 10 : 60;
  layout.descriptionTrailing = isGranted ? 25 : 0;
  layout.descriptionTopDistance = 12;
  layout.linkBtnTopDistance = window ? 6 : 11;
  layout.actionBtnTopDistance = window ? 25 : 24;
  layout.linkBtnLeadingDistance = window ? 0 : -2;
  layout.actionBtnLeadingDistance = 0;
  layout.titleLeadingDistance = 0;
  layout.descriptionLeadingDistance = 1;
  layout.leftContainerBottomDistance = window ? 25 : 24;
  layout.rightContainerTrailingDistance = 0;
  layout.activeButtonWidth = 298;
  return layout;
}

// The application object is the timer's context, so the call runs in its thread and is dropped if
// that object goes first. The lambda captures nothing, so the panel may be closed during the wait.
void GrantAccessFactory::openFullDiskAccessPane() {
  // The press returns at once; each press schedules its own opening.
  QTimer::singleShot(paneOpeningDelay(), QCoreApplication::instance(), [] { showDiskAccessExplanation(); });
}

// Common end of the link and the delayed button press; both go through the one shared explanation
// object.
void GrantAccessFactory::showDiskAccessExplanation() { DiskAccessExplanation::shared().showWindow(); }
