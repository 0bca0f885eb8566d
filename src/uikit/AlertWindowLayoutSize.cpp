/*
 * Picks an arrangement from what the alert shows, then looks up its fixed measurements. The two
 * steps are separate, so metrics() also serves a caller that already knows its arrangement.
 */
#include "uikit/AlertWindowLayoutSize.h"

namespace AlertWindowLayoutSizes {

AlertWindowLayoutMetrics metrics(AlertWindowLayoutSize size) {
  switch (size) {
    case AlertWindowLayoutSize::standard:
      // The numbers follow the field order of AlertWindowLayoutMetrics, so reordering the fields
      // would silently change every row.
      return {24, 24, 88, 88, 44, 8, {552, 172}};
    case AlertWindowLayoutSize::withOneActionButton:
      return {24, 24, 88, 88, 30, 12, {622, 172}};
    case AlertWindowLayoutSize::withCheckbox:
      return {22, 24, 68, 68, 34, 8, {468, 186}};
    case AlertWindowLayoutSize::withReadMoreLink:
      return {24, 28, 68, 68, 24, 12, {753, 170}};
  }
  // Reached only by a value that is none of the enumerators.
  return metrics(AlertWindowLayoutSize::standard);
}

AlertWindowLayoutSize choose(bool checkboxShown, bool okWithoutCancel, bool readMorePresent) {
  // The order of the tests is the precedence: a checkbox with a lone OK button gets withCheckbox,
  // 468 by 186.
  if (checkboxShown) return AlertWindowLayoutSize::withCheckbox;
  if (okWithoutCancel) return AlertWindowLayoutSize::withOneActionButton;
  if (readMorePresent) return AlertWindowLayoutSize::withReadMoreLink;
  return AlertWindowLayoutSize::standard;
}

}  // namespace AlertWindowLayoutSizes
