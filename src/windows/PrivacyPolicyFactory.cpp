/*
 * Builds the privacy window's controller and gives it its whole look in one Configurator.
 * generatePrivacyPolicy() collects button styles, colours, images and the background view, and
 * takes the styling of the agreement text from agreementTextStyler(), which can also be called
 * alone. The styler works by tag names, so it depends on the markup that PrivacyPolicyLocalizable
 * supplies.
 */
#include "windows/PrivacyPolicyFactory.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/ThemedButtonStyles.h"
#include "appstyle/VSLUIConstants.h"
#include "foundation/ProductIdentity.h"
#include "uikit/ResourceImages.h"
#include "windows/ZVPrivacyPolicyWindowController.h"
#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

namespace {

// These names must match the tags in PrivacyPolicyLocalizable's descriptionText letter for letter,
// in translated texts as well; otherwise the style and link set here have no text to apply to.
const QString kPrivacyPolicyLinkTag = QStringLiteral("privacyPolicyLinkTag");
const QString kTermsOfServiceLinkTag = QStringLiteral("termsOfServiceLinkTag");

// Quit and Accept share the text colour and differ only in the text style passed in.
CustomButtonStyleModifierRef buttonStyle(FigmaTextStyle style) {
  return ThemedButtonStyles::titleStyle(
      style, {CustomButtonStyleDefaultModifier::textColor(nsColor(FigmaColor::text_main_100percents))});
}

}  // namespace

std::shared_ptr<MarkupTextStyler> PrivacyPolicyFactory::agreementTextStyler() {
  auto styler = std::make_shared<MarkupTextStyler>();
  const QString whole = MarkupTextStyler::DefaultTag();
  // The default tag stands for the whole text, so the base style and the centred paragraph go
  // there, and the link tags get their own style afterwards.
  styler->apply(FigmaTextStyle::style10, FigmaColor::text_caption1_92percents, whole);
  ParagraphStyle paragraph = TextStyleApplierGenerator::paragraphStyle(TextAlignment::center, 20,
                                                                       LineBreakMode::byWordWrapping);
  styler->setParagraphStyle(paragraph, whole);
  for (const QString& tag : {kPrivacyPolicyLinkTag, kTermsOfServiceLinkTag}) {
    styler->apply(FigmaTextStyle::style24, FigmaColor::blue_link, tag);
  }
  using Links = ZVPrivacyPolicyWindowControllerLinks;
  const std::optional<QUrl> privacyPolicy = Links(Links::Case::privacyPolicy).url();
  const std::optional<QUrl> termsConditions = Links(Links::Case::termsConditions).url();
  // Both links or neither: if only the privacy address exists, neither tag is linked, although
  // both keep the link style and colour given above. The addresses are looked up on each call, so
  // a styler already made does not pick up later changes.
  if (privacyPolicy && termsConditions) {
    styler->setLink(*privacyPolicy, kPrivacyPolicyLinkTag);
    styler->setLink(*termsConditions, kTermsOfServiceLinkTag);
  }
  return styler;
}

std::unique_ptr<PrivacyPolicyWindowController> PrivacyPolicyFactory::generatePrivacyPolicy() {
  auto controller = std::make_unique<ZVPrivacyPolicyWindowController>();
  // Created without a parent; it reaches the controller through the configurator's backgroundView.
  auto* background = new PopupWindowMainView;
  background->setDrawHeader(false);
  background->setBgStyleType(PopupWindowBackgroundStyle::style_2);

  // These attributes start from style10, while the styler gives the link tags style24. The link
  // colour is set in both places, so a change of colour has to be made in both.
  TextAttributes linkAttributes = attributes(FigmaTextStyle::style10);
  linkAttributes.foregroundColor = nsColor(FigmaColor::blue_link);
  linkAttributes.cursor = Qt::PointingHandCursor;

  ZVPrivacyPolicyWindowController::Configurator configurator;
  configurator.defaultAppName = ProductIdentity::appName();
  configurator.quitButtonStyle = buttonStyle(FigmaTextStyle::style1);
  configurator.acceptButtonStyle = buttonStyle(FigmaTextStyle::style6);
  configurator.centralBakgroundViewColor = QColor(Qt::transparent);
  configurator.bottomBakgroundViewColor = nsColor(FigmaColor::dark_3_24percents);
  configurator.separatorColor = nsColor(FigmaColor::dark_3_24percents);
  configurator.bgImage = ResourceImages::imageNamed(QStringLiteral("privacy_policy_bg"));
  configurator.titleLabelStyle = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents,
                                                                      FigmaTextStyle::style31, TextAlignment::left,
                                                                      LineBreakMode::byTruncatingTail);
  // Each window gets a styler of its own, so changing one later does not touch another window's
  // text.
  configurator.buttonsTitleTextViewContainerTextStyle = agreementTextStyler();
  configurator.linkTextAttributes = linkAttributes;
  configurator.windowCornerRadius = VSLUIConstants::popupCornerRadius;
  configurator.backgroundView = background;
  configurator.quitButtonImageSet = HoverCustomButton::imagesSetNamed(QStringLiteral("privacy_policy_quit_btn"));
  configurator.acceptButtonImageSet = HoverCustomButton::imagesSetNamed(QStringLiteral("privacy_policy_accept_btn"));
  configurator.descriptionTopDistance = 13;
  configurator.bottomBarOpacity = 1;
  // The configurator is moved from here, so every field must be filled in before this call.
  controller->setConfigurator(std::move(configurator));
  return controller;
}
