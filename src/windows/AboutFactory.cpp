/*
 * Builds the About window's controller and hands it to the caller, who owns it. The contact action
 * is wired first; then one configurator is filled with styles, images, distances and link settings
 * and passed on in a single call. Two local helpers turn color and text style names into label
 * generators and button styles, so that the labels and link buttons are described in the same
 * terms.
 */
#include "windows/AboutFactory.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/PopupWindowBackgroundVC.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "foundation/ProductIdentity.h"
#include "uikit/AdaptiveBlendViewControllerContainer.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/ResourceImages.h"
#include "windows/ZVAboutWC.h"

namespace {

// Every label made here is left-aligned and cut at its tail when it is too long; only color and
// text style vary.
std::shared_ptr<const AttributedStringGenerator> labelStyle(FigmaColor color, FigmaTextStyle textStyle) {
  return TextStyleApplierGenerator::generator(color, textStyle, TextAlignment::left, LineBreakMode::byTruncatingTail);
}

// Combines the text style and the text color, plus a margin when one is given, into one modifier.
// The first button style passes 10 and 10 and gets three parts; the second passes no margin and
// gets two.
CustomButtonStyleModifierRef linkButtonsStyle(FigmaTextStyle textStyle, FigmaColor color,
                                              std::optional<std::pair<double, double>> textMargin) {
  std::vector<CustomButtonStyleModifierRef> modifiers = {
      customButtonStyle(textStyle),
      std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textColor(nsColor(color)))};
  if (textMargin) {
    modifiers.push_back(std::make_shared<CustomButtonStyleDefaultModifier>(
        CustomButtonStyleDefaultModifier::textMargin(textMargin->first, textMargin->second)));
  }
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::move(modifiers));
}

}  // namespace

std::unique_ptr<ZVAboutWC> AboutFactory::generateAboutWithContactUsBlock(std::function<void()> contactUs) {
  auto controller = std::make_unique<ZVAboutWC>();
  // Calling an empty std::function throws, so the wrapper checks first. The controller therefore
  // gets a callable in every case, and without a contactUs it does nothing.
  controller->setOnContactUs([contactUs = std::move(contactUs)] {
    if (contactUs) contactUs();
  });
  // The background controller lives only while its view is installed; the
  // window keeps the view.
  PopupWindowBackgroundVC background;

  ZVAboutWC::Configurator configurator;
  configurator.cornerRadius = VSLUIConstants::popupCornerRadius;
  configurator.getAppReleaseVersionWithBuildNumber = ProductIdentity::releaseVersionWithBuildNumber();
  configurator.aboutLogoLabelTitle = labelStyle(FigmaColor::text_main_100percents, FigmaTextStyle::style31);
  configurator.aboutVersionLabel = labelStyle(FigmaColor::text_caption1_92percents, FigmaTextStyle::style17);
  configurator.aboutCopyrightLabel = labelStyle(FigmaColor::text_main_100percents, FigmaTextStyle::style22);
  configurator.dialogHeaderTitle = labelStyle(FigmaColor::text_main_100percents, FigmaTextStyle::style32);
  configurator.buttonsImagesSet = HoverCustomButton::imagesSetNamed(QStringLiteral("about_button"));
  configurator.button1Style =
      linkButtonsStyle(FigmaTextStyle::style2, FigmaColor::text_main_100percents, std::pair(10.0, 10.0));
  configurator.button2Style = linkButtonsStyle(FigmaTextStyle::style24, FigmaColor::blue_link, std::nullopt);
  // The view is fetched here and handed over below, both before `background` goes out of scope at
  // the return.
  configurator.backgroundView = background.view();
  configurator.separatorsColor = nsColor(FigmaColor::dark_3_24percents);
  configurator.companyIcon = ResourceImages::imageNamed(QStringLiteral("about_logo"));
  // The plain icon and the image set share one resource name; renaming the resource means changing
  // both lines.
  configurator.companyIconSet = HoverCustomButton::imagesSetNamed(QStringLiteral("about_logo"));
  configurator.faceBookIcon =
      ZVAboutWCButtonImageContent::imagesSet(HoverCustomButton::imagesSetNamed(QStringLiteral("about_facebook")));
  configurator.youtubeIcon =
      ZVAboutWCButtonImageContent::imagesSet(HoverCustomButton::imagesSetNamed(QStringLiteral("about_youtube")));
  configurator.twitterIcon =
      ZVAboutWCButtonImageContent::imagesSet(HoverCustomButton::imagesSetNamed(QStringLiteral("about_twitter")));
  configurator.controlsLeading = 27.0;
  configurator.controlsTop = 18.0;
  // There is no uninstall help page; the link is hidden below anyway.
  configurator.howUninstallURL = std::nullopt;
  configurator.bottomButtonsStackRightWidth = 38.0;
  configurator.titleTopDistance = 9.0;
  // Goes with the contact closure set at the top of this function.
  configurator.haveContactUsWindow = true;
  configurator.showOnlyTermsAndConditions = false;
  configurator.defaultAppName = ProductIdentity::appName();
  configurator.aboutLinkSource = ZVAboutLinkSource::vsl;
  // Goes with the empty uninstall address above: showing the link would need an address as well as
  // false here.
  configurator.isHidenHowToUninstallLink = true;
  configurator.shouldHideCreditsLink = true;
  // The configurator is moved from, so every setting has to be made before this line.
  controller->setConfigurator(std::move(configurator));
  return controller;
}
