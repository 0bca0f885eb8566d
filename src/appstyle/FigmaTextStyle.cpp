/*
 * Keeps the design's text styles in one table and serves them by style number. Every lookup passes
 * through styleTable, which builds the rows on first use and hands out the same vector afterwards,
 * so returned references stay valid while the program runs. The range check and the list of all
 * styles take their bounds from the table's size. The kern correction is delivered separately from
 * the attributes, so a caller that wants it has to add it itself.
 */
#include "appstyle/FigmaTextStyle.h"

#include <vector>

namespace {

// Pairs the style's own data with the correction that attributes leaves out, so that both are
// found under the same number.
struct StyleEntry {
  TextStyleData data;
  float kernCorrection;
};

// Indexed by the style's number.
const std::vector<StyleEntry>& styleTable() {
  // A function-local static is built once, on the first call, and C++ makes that safe across
  // threads. Building it on demand also lets code that runs during static initialisation use the
  // styles. The row order is the numbering: a row inserted in the middle would renumber all the
  // styles after it.
  static const std::vector<StyleEntry> table = {
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 16, -0.31f, 24}, 0.0f},  // 0
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::semibold, 14, -0.2f, 24}, 0.0f},  // 1
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 13, -0.2f, 16}, 0.0f},  // 2
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 13, 0.0f, 16}, 0.0f},  // 3
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 13, -0.08f, 22}, 0.0f},  // 4
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 13, -0.08f, 22}, 0.0f},  // 5
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 14, 0.0f, 24}, 0.0f},  // 6
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::semibold, 14, -0.26f, 27}, -0.83f},  // 7
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 20, -0.08f, 18}, 0.0f},  // 8
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::medium, 14, -0.26f, 27}, 0.0f},  // 9
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 13, -0.2f, 20}, 0.0f},  // 10
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::semibold, 18, -0.26f, 27}, -1.0f},  // 11
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 12, -0.15f, 11}, 0.0f},  // 12
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 13, -0.18f, 18}, 0.0f},  // 13
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 13, -0.18f, 18}, 0.0f},  // 14
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::semibold, 13, 0.06f, 13}, 0.0f},  // 15
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::regular, 11, 0.06f, 10}, 0.0f},  // 16
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 14, -0.15f, 19}, 0.0f},  // 17
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 14, -0.08f, 18}, 0.0f},  // 18
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 13, -0.18f, 18}, 0.0f},  // 19
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::semibold, 11, 0.06f, 13}, 0.0f},  // 20
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 11, 0.06f, 18}, 0.0f},  // 21
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::regular, 11, 0.06f, 13}, 0.0f},  // 22
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 12, 0.0f, 16}, 0.0f},  // 23
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 12, 0.0f, 16}, 0.0f},  // 24
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::regular, 12, 0.0f, 16}, 0.0f},  // 25
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 15, -0.23f, 20}, 0.0f},  // 26
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::semibold, 28, 0.38f, 34}, 0.0f},  // 27
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 10, -0.1109f, 14}, 0.01f},  // 28
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 13, -0.08f, 18}, 0.0f},  // 29
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::heavy, 24, 0.07f, 30}, -0.22f},  // 30
      {{QStringLiteral("SF Pro Display"), FigmaFontWeight::bold, 22, -0.26f, 27}, -0.57f},  // 31
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::bold, 16, -0.31f, 24}, 0.08f},  // 32
      {{QStringLiteral("SF Pro Text"), FigmaFontWeight::medium, 16, -0.31f, 21}, -0.01f},  // 33
  };
  return table;
}

const StyleEntry& entry(FigmaTextStyle style) {
  // Unchecked: a negative value would become a huge index in the cast, so integers must first pass
  // figmaTextStyleFromRawValue.
  return styleTable()[static_cast<size_t>(style)];
}

}  // namespace

std::optional<FigmaTextStyle> figmaTextStyleFromRawValue(int rawValue) {
  // The numbers run without gaps, so a range check is enough here, unlike for the colours: 33 is
  // accepted, 34 and -1 are not.
  if (rawValue < 0 || rawValue >= static_cast<int>(styleTable().size())) {
    return std::nullopt;
  }
  return static_cast<FigmaTextStyle>(rawValue);
}

const QList<FigmaTextStyle>& allFigmaTextStyles() {
  // The lambda runs only on the first call; later calls return the same list.
  static const QList<FigmaTextStyle> styles = [] {
    QList<FigmaTextStyle> all;
    // Counting over the table includes a new row without a change here, though the enumeration
    // needs a matching enumerator.
    for (int raw = 0; raw < static_cast<int>(styleTable().size()); ++raw) {
      all.append(static_cast<FigmaTextStyle>(raw));
    }
    return all;
  }();
  return styles;
}

const TextStyleData& textStyleData(FigmaTextStyle style) {
  return entry(style).data;
}

float kernCorrection(FigmaTextStyle style) {
  return entry(style).kernCorrection;
}

TextAttributes attributes(FigmaTextStyle style) {
  const TextStyleData& data = textStyleData(style);
  TextAttributes result;
  result.font = data.font();
  // The style's kern as it stands: for style7 the correction of -0.83 is not included and comes
  // only from kernCorrection.
  result.kern = data.kern();
  return result;
}
