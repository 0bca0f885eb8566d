/*
 * Maps a tab's four state flags to colours and assembles the two-tab toolbar of the Preferences
 * window. One lookup function picks background and icon colour together, and the configurator's
 * colour methods each call it afresh, so they keep no state and agree whenever they are given the
 * same flags. generate() fills a new toolbar with its items, frame values and a configurator, then
 * hands ownership to the caller.
 */
#include "windows/PreferencesToolBarGenerator.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "uikit/ResourceImages.h"
#include "windows/PreferencesLocalizable.h"
#include "windows/SignedIconsToolBarViewController.h"

namespace {

struct ToolBarTabLook {
  std::optional<FigmaColor> background;  // none: clear
  FigmaColor icon;
};

// The tests run from the most specific combination to the plainest, so their order matters. In a
// key window a selected tab takes the click background only when pressed and hovered: with the
// press held and the pointer off the tab, the last return applies and gives bg_select with
// icon_light.
ToolBarTabLook toolBarTabLook(const SignedIconsToolBarItem::State& state) {
  const bool key = state.isInKeyWindow;
  const bool hovered = state.isHovered;
  const bool pressed = state.isPressed;
  if (state.isSelected) {
    if (key) {
      if (hovered && !pressed) return {FigmaColor::preferencestoolbar_bg_focus, FigmaColor::preferencestoolbar_icon_light};
      if (hovered && pressed) return {FigmaColor::preferencestoolbar_bg_click, FigmaColor::preferencestoolbar_icon_light};
      return {FigmaColor::preferencestoolbar_bg_select, FigmaColor::preferencestoolbar_icon_light};
    }
    // Here a press decides alone, unlike in the key window. It must be tested before hover, or a
    // tab both pressed and hovered would get the grey icon of the hover look.
    if (pressed) return {FigmaColor::preferencestoolbar_bg_click, FigmaColor::preferencestoolbar_icon_light};
    if (hovered) return {FigmaColor::preferencestoolbar_bg_select, FigmaColor::preferencestoolbar_icon_grey};
    return {FigmaColor::preferencestoolbar_bg_unfocus, FigmaColor::preferencestoolbar_icon_state};
  }
  // Unselected tabs look the same in a key window and in another one, except
  // when neither hovered nor pressed.
  if (hovered && pressed) return {FigmaColor::preferencestoolbar_bg_focus, FigmaColor::preferencestoolbar_icon_grey};
  // Reached only when the pointer is off the tab, since pressed with hover returned above. It
  // shares its background with plain hover below and differs in the icon colour.
  if (pressed) return {FigmaColor::preferencestoolbar_bg_unfocus, FigmaColor::preferencestoolbar_icon_grey};
  if (hovered) return {FigmaColor::preferencestoolbar_bg_unfocus, FigmaColor::preferencestoolbar_icon_state};
  return {std::nullopt,
          key ? FigmaColor::preferencestoolbar_icon_state : FigmaColor::preferencestoolbar_icon_unfocus};
}

// A template image of our own resources, tinted by the toolbar per state.
QIcon templateImageNamed(const QString& name) {
  QIcon icon = ResourceImages::imageNamed(name);
  Q_ASSERT_X(!icon.isNull(), "PreferencesToolBarGenerator", "missing toolbar image");
  // The mask flag marks the picture as a shape to be coloured. QIcon shares its data implicitly
  // and detaches on this call, so other copies of the same image keep their own flag.
  icon.setIsMask(true);
  return icon;
}

}  // namespace

// Taken from the icon colour, so title and icon change together in every state.
QColor PreferencesToolBarGenerator::Configurator::titleColor(const SignedIconsToolBarItem::State& state) const {
  return iconColor(state);
}

QColor PreferencesToolBarGenerator::Configurator::iconColor(const SignedIconsToolBarItem::State& state) const {
  return nsColor(toolBarTabLook(state).icon);
}

QColor PreferencesToolBarGenerator::Configurator::backgroundColor(const SignedIconsToolBarItem::State& state) const {
  const std::optional<FigmaColor> background = toolBarTabLook(state).background;
  // A look without a background becomes a valid, fully transparent colour; a default-constructed
  // QColor would be an invalid one.
  return background ? nsColor(*background) : QColor(Qt::transparent);
}

// The colour comes in as an argument, so the state has to be resolved first, through titleColor. A
// title too long for its tab loses its end.
std::shared_ptr<const AttributedStringGenerator> PreferencesToolBarGenerator::Configurator::titleStyle(
    const QColor& textColor) const {
  return TextStyleApplierGenerator::generator(textColor, FigmaTextStyle::style15, TextAlignment::left,
                                              LineBreakMode::byTruncatingTail);
}

std::unique_ptr<SignedIconsToolBarViewController> PreferencesToolBarGenerator::generate() {
  auto toolBar = std::make_unique<SignedIconsToolBarViewController>();
  toolBar->setItems({
      {templateImageNamed(QStringLiteral("preferences_tab_gear")), PreferencesLocalizable::generalTabTitle()},
      {templateImageNamed(QStringLiteral("preferences_tab_grant_access_disk")),
       PreferencesLocalizable::diskAccessTabTitle()},
  });
  toolBar->setBorderColor(nsColor(FigmaColor::light_2_32percents));
  toolBar->setBorderWidth(1.0);
  toolBar->setCornerRadius(8.0);
  toolBar->setSpacing(12.0);
  toolBar->setFillColor(nsColor(FigmaColor::dark_3_24percents));
  toolBar->setItemsInsets(QMarginsF(4, 4, 4, 4));
  toolBar->setItemConfigurator(std::make_shared<Configurator>());
  toolBar->setDistribution(SignedIconsToolBarDistribution::center);
  toolBar->setMinItemWidth(10.0);
  return toolBar;
}
