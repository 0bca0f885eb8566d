#pragma once

#include <QSize>

// The four arrangements of the config-driven alert window.
enum class AlertWindowLayoutSize {
  standard,
  withOneActionButton,
  withCheckbox,
  withReadMoreLink
};

// Where the icon and the texts sit, and the window's fixed size, in each
// arrangement.
struct AlertWindowLayoutMetrics {
  double iconLeft;
  double iconTop;
  double iconWidth;
  double iconHeight;
  double titleTop;
  double textTop;
  QSize window;
};

namespace AlertWindowLayoutSizes {

AlertWindowLayoutMetrics metrics(AlertWindowLayoutSize size);

// The checkbox wins over a lone OK button, which wins over the link button.
AlertWindowLayoutSize choose(bool checkboxShown, bool okWithoutCancel, bool readMorePresent);

}  // namespace AlertWindowLayoutSizes
