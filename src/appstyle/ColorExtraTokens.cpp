/*
 * Turns fixed 0 to 255 component triples into colours for the older views and leads their plain
 * integers to the design palette. The selection fills pass through blendedColor, which mixes in a
 * fifth of the window background, while their emphasized variants use the same base unmixed. An
 * integer is checked by figmaColorFromRawValue before nsColor reads the palette.
 */
#include "appstyle/ColorExtraTokens.h"

#include "appstyle/FigmaColor.h"
#include "uikit/ColorExtra.h"

#include <QDebug>

namespace ColorExtra {

namespace {

QColor opaque(int red, int green, int blue) {
  // The divisor is floating-point; integer division would turn every component below 255 into 0.
  return properColorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

// Selection fills of the sidebar and rows are softened a fifth of the way
// towards the window background.
QColor softened(const QColor& color) {
  return blendedColor(color, 0.2, mainWindowBackground());
}

}  // namespace

QColor leftPanelSelectionColor() { return softened(opaque(62, 73, 105)); }
QColor leftPanelSelectionEmphasizedColor() { return opaque(62, 73, 105); }
QColor leftPanelSelectionBorderColor() { return opaque(113, 135, 192); }
QColor leftPanelGroupSeparator() { return opaque(66, 72, 115); }
QColor leftPanelTextColor() { return opaque(243, 244, 253); }
QColor pathControlTextColor() { return opaque(203, 206, 232); }
QColor selectedSegmentBackground() { return opaque(65, 73, 103); }
QColor rowSelectionColor() { return softened(opaque(50, 61, 91)); }
QColor rowSelectionEmphasizedColor() { return opaque(50, 61, 91); }
QColor rowSeparatorColor() { return opaque(66, 72, 115); }
QColor fileCellPathControlColor() { return opaque(168, 172, 190); }
QColor hoverTextColor() { return opaque(173, 176, 206); }

QColor colorForFigmaColor(int rawValue) {
  const auto color = figmaColorFromRawValue(rawValue);
  // nsColor looks its number up without a bounds check, so an unassigned one such as 56 must stop
  // here.
  if (!color) {
    qWarning() << "colorForFigmaColor: no design colour has the number" << rawValue;
    return QColor(Qt::transparent);
  }
  return nsColor(*color);
}

QColor blendedColor(const QColor& color, qreal fraction, const QColor& other) {
  const QColor from = color.toRgb();
  const QColor to = other.toRgb();
  // Linear for each component: 0.8 moved by 0.2 towards 0.3 gives 0.8 + (0.3 - 0.8) * 0.2 = 0.7.
  const auto mix = [fraction](float a, float b) { return a + (b - a) * fraction; };
  QColor result = QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                                   mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
  return result;
}

}  // namespace ColorExtra
