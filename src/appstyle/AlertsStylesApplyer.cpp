/*
 * Assembles the look of the application's alerts into one configuration and stores it with the
 * shared alerts manager. Small helpers each produce a part, such as text stylers, button modifiers
 * or image sets, and makeAlertConfig joins them. The background maker and the window preparation
 * are passed as functions to be called later, while the other parts are built at once.
 */
#include "appstyle/AlertsStylesApplyer.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/ResourceImages.h"
#include "uikit/Tabs.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindowLocalizable.h"

#include <QApplication>
#include <QWidget>

namespace {

using Modifier = CustomButtonStyleDefaultModifier;

std::shared_ptr<MarkupTextStyler> textStyle(FigmaTextStyle style, FigmaColor color) {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(style, color, MarkupTextStyler::DefaultTag());
  return styler;
}

// The design text style first, then the colour, margins and baseline.
CustomButtonStyleModifierRef buttonStyle(FigmaTextStyle style, FigmaColor color, double margin,
                                         std::optional<float> baselineOffset) {
  std::vector<CustomButtonStyleModifierRef> members = {
      customButtonStyle(style),
      std::make_shared<Modifier>(Modifier::textColor(nsColor(color))),
      std::make_shared<Modifier>(Modifier::textMargin(margin, margin)),
  };
  // Without an offset no modifier is added, so the list itself leaves the baseline alone. The
  // response buttons pass 0.5, the link button passes none.
  if (baselineOffset) members.push_back(std::make_shared<Modifier>(Modifier::baseLineOffset(*baselineOffset)));
  return std::make_shared<CompoundCustomButtonStyleModifier>(members);
}

// The prefix "alert_window_b1_button" gives the image names "alert_window_b1_button_active",
// "alert_window_b1_button_hover" and "alert_window_b1_button_pressed", in the order ImagesSet
// expects them.
HoverCustomButton::ImagesSet imagesSet(const QString& prefix) {
  return {ResourceImages::imageNamed(prefix + QStringLiteral("_active")),
          ResourceImages::imageNamed(prefix + QStringLiteral("_hover")),
          ResourceImages::imageNamed(prefix + QStringLiteral("_pressed"))};
}

QWidget* makeBackgroundView() {
  // The view is created without a parent, so whoever calls this function has to take ownership of
  // it.
  auto* view = new PopupWindowMainView(QRect(0, 0, 100, 100));
  view->setDrawHeader(false);
  view->setDrawSolidBase(true);
  view->setCornerRadius(VSLUIConstants::smallPopupCornerRadius);
  return view;
}

// A window without the system's frame, see-through outside the drawn
// background.
void prepareWindow(QWidget& window) {
  Tabs::disableTitledFor10_14(window);
  // Changing a window flag hides a visible widget, so the visibility is read beforehand and the
  // window is shown again at the end.
  const bool shown = window.isVisible();
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  window.setAttribute(Qt::WA_TranslucentBackground);
  // Automatic filling would paint the palette's background over the whole rectangle, including the
  // corners outside the rounded view.
  window.setAutoFillBackground(false);
  if (shown) window.show();
}

AlertWindowSuppressionButtonConfig suppressionButtonConfig() {
  const auto generator = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents,
                                                              FigmaTextStyle::style21);
  const QString title = ZVCustomAlertWindowLocalizable::suppressionButtonTitle();
  // The title is escaped before it is converted, so that characters with a meaning in markup are
  // shown as text.
  return {generator->convert(generator->escape(title)), ResourceImages::imageNamed(QStringLiteral("box")),
          ResourceImages::imageNamed(QStringLiteral("check"))};
}

}  // namespace

ZVCustomAlertWindowConfig AlertsStylesApplyer::makeAlertConfig() {
  // Both response buttons share this one modifier object and differ only in their images, so a
  // change here affects both.
  const CustomButtonStyleModifierRef responseStyle =
      buttonStyle(FigmaTextStyle::style2, FigmaColor::text_main_100percents, 25, 0.5f);
  // The window icon is read at this moment; an icon set on the application later does not reach a
  // configuration already made.
  return ZVCustomAlertWindowConfig(
      QApplication::windowIcon(), textStyle(FigmaTextStyle::style26, FigmaColor::text_main_100percents),
      textStyle(FigmaTextStyle::style6, FigmaColor::text_caption2_78percents),
      {responseStyle, imagesSet(QStringLiteral("alert_window_b1_button"))},
      {responseStyle, imagesSet(QStringLiteral("alert_window_e1_button"))}, makeBackgroundView, prepareWindow,
      suppressionButtonConfig(),
      AlertWindowLinkButtonConfig{buttonStyle(FigmaTextStyle::style24, FigmaColor::blue_link, 5, std::nullopt)});
}

void AlertsStylesApplyer::applyStylesToAlerts() {
  ZVAlertsManager::shared().setStyles(makeAlertConfig());
}
