/*
 * Builds a dark palette from the design's colours and installs it for the widgets and the tool
 * tips. The same roles are filled for the active, inactive and disabled groups, with a dimmer
 * foreground for the disabled one, and the inactive highlight is adjusted last. Applying it
 * switches the widget style first and then sets both palettes from one value.
 */
#include "appstyle/ApplicationPalette.h"

#include "appstyle/ColorExtraTokens.h"
#include "appstyle/FigmaColor.h"
#include "uikit/ColorExtra.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace {

// A dark surface lifted towards white by `fraction`, for controls and
// frames that must stand out from the window.
QColor lifted(const QColor& surface, qreal fraction) {
  return ColorExtra::blendedColor(surface, fraction, nsColor(FigmaColor::light_1_100percents)).toRgb();
}

}  // namespace

QPalette ApplicationPalette::palette() {
  const QColor window = ColorExtra::mainWindowBackground();
  const QColor base = nsColor(FigmaColor::vsl_fill_layer0);
  const QColor text = nsColor(FigmaColor::text_main_100percents);
  const QColor disabledText = nsColor(FigmaColor::text_disable_40percents);

  // This constructor derives the roles from a single colour, so a role not set below still suits
  // the dark window.
  QPalette palette(window);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor foreground = group == QPalette::Disabled ? disabledText : text;
    palette.setColor(group, QPalette::Window, window);
    palette.setColor(group, QPalette::WindowText, foreground);
    palette.setColor(group, QPalette::Base, base);
    palette.setColor(group, QPalette::AlternateBase, lifted(base, 0.04));
    palette.setColor(group, QPalette::Text, foreground);
    palette.setColor(group, QPalette::Button, lifted(window, 0.08));
    palette.setColor(group, QPalette::ButtonText, foreground);
    palette.setColor(group, QPalette::BrightText, nsColor(FigmaColor::light_1_100percents));
    palette.setColor(group, QPalette::ToolTipBase, base);
    palette.setColor(group, QPalette::ToolTipText, foreground);
    // Placeholder text takes the disabled colour in all three groups, so it stays distinct from
    // typed text in an active field.
    palette.setColor(group, QPalette::PlaceholderText, disabledText);
    palette.setColor(group, QPalette::Highlight, nsColor(FigmaColor::blue_1_100percents));
    palette.setColor(group, QPalette::HighlightedText, nsColor(FigmaColor::light_1_100percents));
    palette.setColor(group, QPalette::Link, nsColor(FigmaColor::blue_link));
    palette.setColor(group, QPalette::LinkVisited, nsColor(FigmaColor::blue_link_click));
    // The lifts grow from 0.08 for Button through 0.12 for Midlight to 0.2 for Light, which keeps
    // raised edges brighter than the button face.
    palette.setColor(group, QPalette::Light, lifted(window, 0.2));
    palette.setColor(group, QPalette::Midlight, lifted(window, 0.12));
    palette.setColor(group, QPalette::Mid, nsColor(FigmaColor::other_stroke1));
    // A factor of 140 divides the colour's brightness by 1.4, so a brightness of 70 becomes 50.
    palette.setColor(group, QPalette::Dark, window.darker(140));
    palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
  }
  // This must follow the loop, which writes the ordinary highlight into the inactive group too and
  // would overwrite it.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, nsColor(FigmaColor::other_blue60));
  return palette;
}

// If the style cannot be created, the current one stays and only the palettes change. QApplication
// takes ownership of the new style.
void ApplicationPalette::apply() {
  // Fusion draws every control from the palette; a desktop theme's style
  // may draw some in its own light colours.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  const QPalette dark = palette();
  QApplication::setPalette(dark);
  // Tool tips have a palette of their own, so the application's palette alone is not enough for
  // them.
  QToolTip::setPalette(dark);
}
