/*
 * Builds each colour on the first call of its accessor, in a function-local static, and returns
 * that same object from then on. Components run from 0 to 1, and most are whole 256ths: 0.39453125
 * is 101/256.
 */
#include "accessview/GAStyles.h"

const QColor& GAStyles::secondaryTextColor() {
  static const QColor color = QColor::fromRgbF(0.39453125, 0.41015625, 0.44140625, 1);
  return color;
}

// Translucent: at alpha 0.32, 68 percent of what lies beneath still shows.
const QColor& GAStyles::shadowColor() {
  static const QColor color = QColor::fromRgbF(0.048, 0.24, 0.432, 0.32);
  return color;
}

// Blue equals that of ringStartColor() while red and green are higher, which makes this the paler
// end.
const QColor& GAStyles::ringEndColor() {
  static const QColor color = QColor::fromRgbF(0.8046875, 0.87890625, 0.95703125, 1);
  return color;
}

const QColor& GAStyles::ringStartColor() {
  static const QColor color = QColor::fromRgbF(0.6484375, 0.8046875, 0.95703125, 1);
  return color;
}

const QColor& GAStyles::tabsBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.828125, 0.83984375, 0.859375, 1);
  return color;
}

// Higher than tabsBackgroundColor() in red, green and blue, which is what lifts the pill off the
// bar.
const QColor& GAStyles::selectedTabColor() {
  static const QColor color = QColor::fromRgbF(0.94140625, 0.96875, 0.98828125, 1);
  return color;
}

const QColor& GAStyles::rightPanelBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.875, 0.88671875, 0.9140625, 1);
  return color;
}

// Slightly darker than the panel it edges: 4/256 less in red and green, 3/256 less in blue.
const QColor& GAStyles::rightPanelBorderColor() {
  static const QColor color = QColor::fromRgbF(0.859375, 0.87109375, 0.90234375, 1);
  return color;
}

const QColor& GAStyles::lightBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.9140625, 0.92578125, 0.953125, 1);
  return color;
}

// Exactly 5/256 below lightBackgroundColor() in red, green and blue; change the two together to
// keep that step.
const QColor& GAStyles::darkBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.89453125, 0.90625, 0.93359375, 1);
  return color;
}

const QColor& GAStyles::sectionsBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.94140625, 0.96875, 1, 1);
  return color;
}

const QColor& GAStyles::sectionSelectionColor() {
  static const QColor color = QColor::fromRgbF(0.43359375, 0.578125, 0.87890625, 1);
  return color;
}

const QColor& GAStyles::selectedSectionTextColor() {
  static const QColor color = QColor::fromRgbF(0.94140625, 0.96875, 0.9921875, 1);
  return color;
}

// A neutral grey with alpha 0.78, so the shade seen depends on what is painted under the text.
const QColor& GAStyles::firstStepTitleColor() {
  static const QColor color = QColor::fromRgbF(0.23046875, 0.23046875, 0.23046875, 0.78);
  return color;
}

const QColor& GAStyles::secondStepTitleColor() {
  static const QColor color = QColor::fromRgbF(0.4765625, 0.46875, 0.46484375, 1);
  return color;
}

const QColor& GAStyles::thirdStepTitleColor() {
  static const QColor color = QColor::fromRgbF(0.25, 0.36328125, 0.4765625, 1);
  return color;
}

const QColor& GAStyles::thirdStepBackgroundColor() {
  static const QColor color = QColor::fromRgbF(0.95703125, 0.9765625, 0.99609375, 1);
  return color;
}
