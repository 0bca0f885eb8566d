#pragma once

#include <QString>

// The alert package's texts, in English unless a translation is loaded.
class ZVCustomAlertWindowLocalizable {
 public:
  static QString okButtonTitle();
  static QString cancelButtonTitle();
  static QString doNotShowThisMessageAgainLabel();
  // One space, then the do-not-show-again text: the checkbox title.
  static QString suppressionButtonTitle();
};
