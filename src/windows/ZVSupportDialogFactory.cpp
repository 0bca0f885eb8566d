/*
 * Puts together everything the support dialog needs from outside: colours, text styles, images,
 * the attach preference and the two functions behind sending and copying a message. Each call to
 * makeConfigurator creates new style objects and a new background view, and generateSupportDialog
 * hands one such set to a fresh dialog. The e-mail function reports its result through a callback,
 * which the dialog uses to close or to show an alert.
 */
#include "windows/ZVSupportDialogFactory.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoManager.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "windows/RateDialogAttachProfileData.h"

namespace {

std::shared_ptr<AttributedStringGenerator> supportDialogHeaderStyle() {
  // No raised baseline: our label draws its first line from its top edge and
  // would cut off text lifted above it. The dialog places the title in the
  // middle of the header band instead.
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(FigmaTextStyle::style32, FigmaColor::text_main_100percents, MarkupTextStyler::DefaultTag());
  return styler;
}

// Joins a text style, a colour and margins into one modifier, since the configurator has room for
// a single button style.
CustomButtonStyleModifierRef supportDialogSendButtonStyle() {
  const QColor text = nsColor(FigmaColor::text_main_100percents);
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
      customButtonStyle(FigmaTextStyle::style1),
      std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textColor(text)),
      std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textMargin(10.0, 10.0)),
  });
}

// Returns a view without a parent, so it belongs to nobody until a dialog installs it. The 100 by
// 100 rectangle is only a starting size.
QWidget* supportDialogBackground() {
  auto* view = new PopupWindowMainView(QRect(0, 0, 100, 100));
  view->setDrawSolidBase(true);
  view->setDrawHeader(true);
  view->setSolidBorder(std::nullopt);
  view->setGradientBorderConfig(PopupWindowMainView::PopupGradientBorderConfig{
      nsColor(FigmaColor::vsl_stroke_gradientcomponent0), nsColor(FigmaColor::vsl_stroke_gradientcomponent1), 1.0});
  return view;
}

}  // namespace

// Leaves the check box's style and images unset, which keeps the box hidden in the dialog, and
// sets no custom subject, so the dialog uses its default one. The result carries a new unparented
// background view and should go to one dialog only.
ZVSupportDialogWC::Configurator ZVSupportDialogFactory::makeConfigurator() {
  ZVSupportDialogWC::Configurator configurator;
  configurator.windowCornerRadius = VSLUIConstants::popupCornerRadius;
  configurator.controlsTop = 18.0;
  configurator.controlsLeading = 24.0;
  configurator.placeholderAttrStringStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents, FigmaTextStyle::style19);
  configurator.headerTitleStyle = supportDialogHeaderStyle();
  configurator.messageLabelStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style7);
  configurator.cursorColor = nsColor(FigmaColor::text_main_100percents);
  configurator.activeAreaBackgroundColor = Qt::transparent;
  configurator.textViewBackgroundColor = nsColor(FigmaColor::dark_4_32percents);
  configurator.textViewTextColor = nsColor(FigmaColor::text_main_100percents);
  configurator.sendButtonImageSet = HoverCustomButton::imagesSetNamed(QStringLiteral("support_dialog_send"));
  configurator.sendButtonStyle = supportDialogSendButtonStyle();
  configurator.attachProfileDataOwner = std::make_shared<RateDialogAttachProfileData>();
  configurator.textViewtypingAttrs = attributes(FigmaTextStyle::style19);
  // The callback reports one of three outcomes. Without a support address it is called before this
  // function returns, so a caller must have its own state ready first.
  configurator.createEmail = [](const QString& subject, const QString& body, bool,
                                ZVSupportDialogWC::EmailCompletion done) {
    using Outcome = ZVSupportDialogWC::EmailOutcome;
    if (!SiteAddresses::supportEmailAddress()) {
      done(Outcome::noRecipient);
      return;
    }
    // The callback moves into the inner lambda so that it lives until the manager answers.
    PromoManager::getInstance().createEmailOfType(subject, body, [done = std::move(done)](bool opened) {
      done(opened ? Outcome::opened : Outcome::notOpened);
    });
  };
  // Runs subject and body through the manager's own functions, so the copied text can differ from
  // what the user typed. The two parts are separated by an empty line.
  configurator.emailClipboardText = [](const QString& subject, const QString& body) {
    return PromoManager::supportEmailSubject(subject) + QStringLiteral("\n\n") + PromoManager::supportEmailText(body);
  };
  configurator.defaultAppName = PromoManager::getAppName();
  configurator.backgroundView = supportDialogBackground();
  configurator.textViewBorderWidth = 0.0;
  return configurator;
}

// The dialog's constructor already shows the window, and the configurator styles it right after.
// The caller owns the result; letting go of it takes the window down too.
std::unique_ptr<ZVSupportDialogWC> ZVSupportDialogFactory::generateSupportDialog() {
  auto dialog = std::make_unique<ZVSupportDialogWC>();
  dialog->setConfigurator(makeConfigurator());
  return dialog;
}
