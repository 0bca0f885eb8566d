#pragma once

#include <QColor>

// The fixed colours of the older views, and their way to the design colours.
namespace ColorExtra {

QColor leftPanelSelectionColor();
QColor leftPanelSelectionEmphasizedColor();
QColor leftPanelSelectionBorderColor();
QColor leftPanelGroupSeparator();
QColor leftPanelTextColor();
QColor pathControlTextColor();
QColor selectedSegmentBackground();
QColor rowSelectionColor();
QColor rowSelectionEmphasizedColor();
QColor rowSeparatorColor();
QColor fileCellPathControlColor();
QColor hoverTextColor();

// The design colour of a number the older views keep as a plain integer.
// An unknown number is reported and gives a transparent colour.
QColor colorForFigmaColor(int rawValue);

// `color` moved by `fraction` (0 to 1) towards `other`, every component and
// alpha alike.
QColor blendedColor(const QColor& color, qreal fraction, const QColor& other);

}  // namespace ColorExtra
