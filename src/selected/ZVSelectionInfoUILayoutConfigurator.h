#pragma once

// The distances and minimum widths of a selection-info footer, in pixels.
struct ZVSelectionInfoUILayoutConfigurator {
  double distanceBetweenViews = 0;
  double leftCounterMinWidth = 0;
  double rightCounterMinWidth = 0;
  double leftContainerMinWidth = 0;
  double rightContainerMinWidth = 0;
  double leftCounterTrailingDistance = 0;
  double rightCounterTrailingDistance = 0;
  double leftContainerInfoDistance = 0;
  double rightContainerInfoDistance = 0;
};
