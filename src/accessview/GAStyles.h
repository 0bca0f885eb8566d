/*
 * Gives out a fixed palette through static accessors, each returning a const reference to one
 * shared QColor, so callers can read or copy a colour but not change it for others.
 */
#pragma once

#include <QColor>

// The colours of the grant-access illustration, each made once on first use.
class GAStyles {
 public:
  // The class only groups functions and has no state, so no object can be made.
  GAStyles() = delete;

  static const QColor& secondaryTextColor();
  static const QColor& shadowColor();
  static const QColor& ringEndColor();
  static const QColor& ringStartColor();
  static const QColor& tabsBackgroundColor();
  static const QColor& selectedTabColor();
  static const QColor& rightPanelBackgroundColor();
  static const QColor& rightPanelBorderColor();
  static const QColor& lightBackgroundColor();
  static const QColor& darkBackgroundColor();
  static const QColor& sectionsBackgroundColor();
  static const QColor& sectionSelectionColor();
  static const QColor& selectedSectionTextColor();
  static const QColor& firstStepTitleColor();
  static const QColor& secondStepTitleColor();
  static const QColor& thirdStepTitleColor();
  static const QColor& thirdStepBackgroundColor();
};
