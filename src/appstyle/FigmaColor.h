/*
 * Defines the numbers by which the design colours are known and the functions that turn a number
 * into a name, a hex string or a colour. The numbers are shared with the palette table, which is
 * indexed by them, and with the older views, which keep them as plain integers. An integer
 * therefore goes through figmaColorFromRawValue first; the other lookups take an enumerator and
 * expect it to be an assigned one.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <optional>

// The named colours of the design, by their fixed numbers (55 to 57 are not
// assigned). Each is named after its design asset, which gives its group, a
// gradient stop ("gradientcomponent"), its opacity ("percents") or its layer.
enum class FigmaColor {
  // Enumerators follow the asset names with double underscores reduced to one and a trailing one
  // dropped, as C++ reserves identifiers containing a double underscore: "blue_1__100percents_"
  // becomes blue_1_100percents. Use assetName for the exact asset spelling, as it cannot be
  // rebuilt from the enumerator.
  blue_1_100percents = 0,
  blue_2_10percents = 1,
  blue_3 = 2,
  blue_4 = 3,
  blue_link = 4,
  blue_link_click = 5,
  button_big_disable = 6,
  button_big_hover = 7,
  button_big_pressed = 8,
  button_big_state = 9,
  button_other_fill_active = 10,
  button_other_fill_click = 11,
  button_other_fill_hover = 12,
  button_other_stroke_active = 13,
  button_secondary_disable = 14,
  button_secondary_hover = 15,
  button_secondary_pressed = 16,
  dark_1_88percents = 17,
  dark_2_40percents = 18,
  dark_3_24percents = 19,
  dark_4_32percents = 20,
  dark_hover = 21,
  dark_row_state = 22,
  dark_select = 23,
  vsl_fill_layer0 = 24,
  vsl_fill_layer1 = 25,
  vsl_fill_layer2_gradientcomponent0 = 26,
  vsl_fill_layer2_gradientcomponent1 = 27,
  vsl_fill_layer2_gradientcomponent2 = 28,
  vsl_stroke_gradientcomponent0 = 29,
  vsl_stroke_gradientcomponent1 = 30,
  gradient_1_100percents_gradientcomponent0 = 31,
  gradient_1_100percents_gradientcomponent1 = 32,
  gradient_2_56percents_gradientcomponent0 = 33,
  gradient_2_56percents_gradientcomponent1 = 34,
  gradient_3_100percents_gradientcomponent0 = 35,
  gradient_3_100percents_gradientcomponent1 = 36,
  gradient_3_100percents_gradientcomponent2 = 37,
  gradient_4_gradientcomponent0 = 38,
  gradient_4_gradientcomponent1 = 39,
  gradient_4_gradientcomponent2 = 40,
  gradient_5_gradientcomponent0 = 41,
  gradient_5_gradientcomponent1 = 42,
  gradient_5_gradientcomponent2 = 43,
  light_1_100percents = 44,
  light_2_32percents = 45,
  light_3_26percents = 46,
  other_01 = 47,
  other_2 = 48,
  other_4_bg_50percents = 49,
  other_5_16percents = 50,
  other_6_10percents = 51,
  // This stop and the next form a pair: the progress bar paints them as the left and right ends of
  // its fill.
  other_bg1_gradientcomponent0 = 52,
  other_bg1_gradientcomponent1 = 53,
  other_blue60 = 54,
  // The jump from 54 to 58 is matched by three empty rows in the table; closing the gap on one
  // side only would shift every later colour.
  other_deselect = 58,
  other_hiddenbg = 59,
  other_scroll = 60,
  other_scrollbg = 61,
  other_stroke1 = 62,
  popup_fill_layer0 = 63,
  popup_fill_layer1_gradientcomponent0 = 64,
  popup_fill_layer1_gradientcomponent1 = 65,
  popup_fill_layer1_gradientcomponent2 = 66,
  pp_fill_gradientcomponent0 = 67,
  pp_fill_gradientcomponent1 = 68,
  pp_fill_gradientcomponent2 = 69,
  preferencestoolbar_bg_click = 70,
  preferencestoolbar_bg_focus = 71,
  preferencestoolbar_bg_select = 72,
  preferencestoolbar_bg_unfocus = 73,
  preferencestoolbar_icon_grey = 74,
  preferencestoolbar_icon_light = 75,
  preferencestoolbar_icon_state = 76,
  preferencestoolbar_icon_unfocus = 77,
  row_fill_deselect = 78,
  row_fill_select = 79,
  row_secondary = 80,
  stroke_1_32percents = 81,
  stroke_2_42percents = 82,
  stroke_3_20percents_layer0 = 83,
  stroke_3_20percents_layer1 = 84,
  stroke_4_gradientcomponent0 = 85,
  stroke_4_gradientcomponent1 = 86,
  stroke_4_gradientcomponent2 = 87,
  stroke_5 = 88,
  stroke_context_menu = 89,
  stroke_dark = 90,
  text_10 = 91,
  text_4_dark_red = 92,
  text_5_red_96percents = 93,
  text_6_orange_96percents = 94,
  text_7_yellow_96percents = 95,
  text_8_green_96percents = 96,
  text_9_grey_100percents = 97,
  text_callout_56percents = 98,
  text_caption1_92percents = 99,
  text_caption2_78percents = 100,
  text_disable_40percents = 101,
  // The highest number, so the table has 103 rows; a colour added after it needs a row at the same
  // index and a larger array size.
  text_main_100percents = 102,
};

// Gives an empty optional for a negative number, one above 102, or one of the unassigned 55 to 57.
std::optional<FigmaColor> figmaColorFromRawValue(int rawValue);

// The design asset name of the colour, e.g. "text_main__100percents_".
QString assetName(FigmaColor color);
// The colour as "RRGGBBAA", alpha last.
QString fallbackHexString(FigmaColor color);
// The colour itself.
QColor nsColor(FigmaColor color);

// The colour of a size label for a byte count: the larger, the warmer.
FigmaColor sizeTextColor(qint64 bytes);
