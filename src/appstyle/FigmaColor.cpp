/*
 * Holds the design palette as a constant table and answers lookups by colour number. The
 * enumerator's value is the row index, so assetName, fallbackHexString and nsColor all go through
 * entry without searching. nsColor builds its colour from the row's hex string on each call and
 * keeps no cache. Plain integers have to come in through figmaColorFromRawValue, the one place
 * that checks the range and the unassigned rows. sizeTextColor stands apart from the table: it
 * only picks an enumerator for a byte count, and the caller turns that into a colour.
 */
#include "appstyle/FigmaColor.h"

#include "uikit/ColorExtra.h"

#include <array>

namespace {

// One row of the palette. Both pointers refer to string literals, which live as long as the
// program, or both are null for a number that is not assigned. A null assetName is the mark
// figmaColorFromRawValue tests, so a real row must have a name.
struct ColorEntry {
  const char* assetName;
  // Eight hex digits with alpha last: in "007AFF1A" the alpha is 1A, 26 of 255, or about 10
  // percent.
  const char* fallback;
};

// Indexed by the colour's number; the colours live in this one table.
constexpr std::array<ColorEntry, 103> kColors = {{
    {"blue_1__100percents_", "007AFFFF"},  // 0
    {"blue_2__10percents_", "007AFF1A"},  // 1
    {"blue_3", "42D1EAFF"},  // 2
    {"blue_4", "3AACFFFF"},  // 3
    {"blue_link", "53A5FFFF"},  // 4
    {"blue_link_click", "2E8EF6FF"},  // 5
    {"button_big_disable", "E4E4E41A"},  // 6
    {"button_big_hover", "0075F5FF"},  // 7
    {"button_big_pressed", "006BE0FF"},  // 8
    {"button_big_state", "007AFFFF"},  // 9
    {"button_other_fill_active", "00FFF01A"},  // 10
    {"button_other_fill_click", "00FFF033"},  // 11
    {"button_other_fill_hover", "00FFF029"},  // 12
    {"button_other_stroke_active", "22EFCB4D"},  // 13
    {"button_secondary_disable", "007AFF1A"},  // 14
    {"button_secondary_hover", "007AFF33"},  // 15
    {"button_secondary_pressed", "007AFF4D"},  // 16
    {"dark_1__88percents_", "021A33E0"},  // 17
    {"dark_2__40percents_", "01081466"},  // 18
    {"dark_3__24percents_", "021A333D"},  // 19
    {"dark_4__32percents_", "021A3352"},  // 20
    {"dark_hover", "021A3366"},  // 21
    {"dark_row_state", "021A332E"},  // 22
    {"dark_select", "021A338A"},  // 23
    {"vsl_fill_layer0", "1E3047FF"},  // 24
    {"vsl_fill_layer1", "0F162952"},  // 25
    {"vsl_fill_layer2_gradientcomponent0", "002652CC"},  // 26
    {"vsl_fill_layer2_gradientcomponent1", "033D52CC"},  // 27
    {"vsl_fill_layer2_gradientcomponent2", "05856BCC"},  // 28
    {"vsl_stroke_gradientcomponent0", "FFFFFF3D"},  // 29
    {"vsl_stroke_gradientcomponent1", "FFFFFF2E"},  // 30
    {"gradient_1__100percents__gradientcomponent0", "F1F1F1FF"},  // 31
    {"gradient_1__100percents__gradientcomponent1", "FBFBFBFF"},  // 32
    {"gradient_2__56percents__gradientcomponent0", "E1EBF58F"},  // 33
    {"gradient_2__56percents__gradientcomponent1", "E1EBF500"},  // 34
    {"gradient_3__100percents__gradientcomponent0", "4CC3FEFF"},  // 35
    {"gradient_3__100percents__gradientcomponent1", "1F6BFFFF"},  // 36
    {"gradient_3__100percents__gradientcomponent2", "6F3ED0FF"},  // 37
    {"gradient_4_gradientcomponent0", "0C384957"},  // 38
    {"gradient_4_gradientcomponent1", "126A4054"},  // 39
    {"gradient_4_gradientcomponent2", "2C6D6D66"},  // 40
    {"gradient_5_gradientcomponent0", "0F34513D"},  // 41
    {"gradient_5_gradientcomponent1", "245B8B3D"},  // 42
    {"gradient_5_gradientcomponent2", "113D673D"},  // 43
    {"light_1__100percents_", "FFFFFFFF"},  // 44
    {"light_2__32percents_", "FFFFFF52"},  // 45
    {"light_3__26percents_", "FFFFFF42"},  // 46
    {"other_01", "134557FF"},  // 47
    {"other_2", "050A5BFF"},  // 48
    {"other_4_bg__50percents_", "001A1A80"},  // 49
    {"other_5__16percents_", "23225229"},  // 50
    {"other_6__10percents_", "E4E4E41A"},  // 51
    {"other_bg1_gradientcomponent0", "204872B5"},  // 52
    {"other_bg1_gradientcomponent1", "305476B5"},  // 53
    {"other_blue60", "007AFF99"},  // 54
    {nullptr, nullptr},  // 55, not assigned
    {nullptr, nullptr},  // 56, not assigned
    {nullptr, nullptr},  // 57, not assigned
    {"other_deselect", "021A3394"},  // 58
    {"other_hiddenbg", "C4C4C433"},  // 59
    {"other_scroll", "F0E9E938"},  // 60
    {"other_scrollbg", "E1EBF50F"},  // 61
    {"other_stroke1", "4E6678FF"},  // 62
    {"popup_fill_layer0", "F5F5F580"},  // 63
    {"popup_fill_layer1_gradientcomponent0", "0E7777F5"},  // 64
    {"popup_fill_layer1_gradientcomponent1", "0D3A53F5"},  // 65
    {"popup_fill_layer1_gradientcomponent2", "0E5656F5"},  // 66
    {"pp_fill_gradientcomponent0", "227479FF"},  // 67
    {"pp_fill_gradientcomponent1", "0D4653FF"},  // 68
    {"pp_fill_gradientcomponent2", "1C7676FF"},  // 69
    {"preferencestoolbar_bg_click", "021A33A3"},  // 70
    {"preferencestoolbar_bg_focus", "021A337A"},  // 71
    {"preferencestoolbar_bg_select", "021A333D"},  // 72
    {"preferencestoolbar_bg_unfocus", "021A3352"},  // 73
    {"preferencestoolbar_icon_grey", "E1E8F0FF"},  // 74
    {"preferencestoolbar_icon_light", "F2F7FCFF"},  // 75
    {"preferencestoolbar_icon_state", "E1EBF599"},  // 76
    {"preferencestoolbar_icon_unfocus", "E1EBF55C"},  // 77
    {"row_fill_deselect", "3995D833"},  // 78
    {"row_fill_select", "3995D852"},  // 79
    {"row_secondary", "FFFFFF0A"},  // 80
    {"stroke_1__32percents_", "007AFF5C"},  // 81
    {"stroke_2__42percents_", "7C90A36B"},  // 82
    {"stroke_3__20percents__layer0", "FFFFFF33"},  // 83
    {"stroke_3__20percents__layer1", "00000033"},  // 84
    {"stroke_4_gradientcomponent0", "FFFFFF52"},  // 85
    {"stroke_4_gradientcomponent1", "FFFFFF29"},  // 86
    {"stroke_4_gradientcomponent2", "FFFFFF52"},  // 87
    {"stroke_5", "FFFFFF80"},  // 88
    {"stroke_context_menu", "85B5FF99"},  // 89
    {"stroke_dark", "021A33A3"},  // 90
    {"text_10", "E1E6EBFF"},  // 91
    {"text_4_dark_red", "FF7A7AFF"},  // 92
    {"text_5_red__96percents_", "FF9573F5"},  // 93
    {"text_6_orange__96percents_", "F5BE7FF5"},  // 94
    {"text_7_yellow__96percents_", "EEF593F5"},  // 95
    {"text_8_green__96percents_", "93F5A0F5"},  // 96
    {"text_9_grey__100percents_", "96A4C0FF"},  // 97
    {"text_callout__56percents_", "E1EBF58F"},  // 98
    {"text_caption1__92percents_", "E1EBF5EB"},  // 99
    {"text_caption2__78percents_", "E1EBF5C7"},  // 100
    {"text_disable__40percents_", "E1EBF566"},  // 101
    {"text_main__100percents_", "F2F7FCFF"},  // 102
}};

// Does no checking: the enumerator must belong to an assigned row. A value cast from an arbitrary
// integer could index past the array, or reach one of the rows 55 to 57 with null pointers.
const ColorEntry& entry(FigmaColor color) {
  return kColors[static_cast<size_t>(color)];
}

}  // namespace

std::optional<FigmaColor> figmaColorFromRawValue(int rawValue) {
  // The order of the tests matters, since the row may be read only once the number is known to be
  // inside the table. So -1 and 103 fail on the range, 55 fails on its null name, and 58 passes.
  if (rawValue < 0 || rawValue >= static_cast<int>(kColors.size()) || kColors[rawValue].assetName == nullptr) {
    return std::nullopt;
  }
  return static_cast<FigmaColor>(rawValue);
}

QString assetName(FigmaColor color) {
  // The names are plain ASCII, so Latin-1 conversion reproduces them exactly.
  return QString::fromLatin1(entry(color).assetName);
}

QString fallbackHexString(FigmaColor color) {
  return QString::fromLatin1(entry(color).fallback);
}

QColor nsColor(FigmaColor color) {
  // The table is the only source of the value, so changing a row's hex string changes the colour
  // for every caller of this function.
  return ColorExtra::colorWithHexString(fallbackHexString(color));
}

// The tests run from the smallest limit up and the first match wins, so each branch can rely on
// the count having reached the limit before it. For 750'000'000 bytes the first three tests fail
// and the fourth gives orange. Reordering the branches would let a wide range swallow the narrower
// ones.
FigmaColor sizeTextColor(qint64 bytes) {
  // Limits are decimal, not powers of two, and exclusive: 9'999'999 still gets the caption colour,
  // 10'000'000 already gets green. Zero and negative counts also end here.
  if (bytes < 10'000'000) {
    return FigmaColor::text_caption1_92percents;
  }
  if (bytes < 50'000'000) {
    return FigmaColor::text_8_green_96percents;
  }
  if (bytes < 500'000'000) {
    return FigmaColor::text_7_yellow_96percents;
  }
  if (bytes < 1'000'000'000) {
    return FigmaColor::text_6_orange_96percents;
  }
  if (bytes < 10'000'000'000) {
    return FigmaColor::text_5_red_96percents;
  }
  // Reached from 10'000'000'000 bytes upwards, with no upper limit.
  return FigmaColor::text_4_dark_red;
}
