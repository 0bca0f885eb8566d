#pragma once

#include "runtime/StringsBundle.h"

#include <QString>

// The texts of the full-disk-access window (string table
// "FullDiskAccessWindowLocalizable"), each with its English fallback. The
// descriptions are markup: <a> marks the settings phrase, <b> the name.
class FullDiskAccessWindowLocalizable {
 public:
  static constexpr const char* kTable = "FullDiskAccessWindowLocalizable";

  static QString windowTitle();
  static QString windowSubtitle();
  // Two steps, for systems that add an application by dragging it alone.
  static QString windowDescriptionNewWithAppName(const QString& name);
  // Three steps, the lock step first.
  static QString windowDescriptionOldWithAppName(const QString& name);
  static QString readMoreBtnTitle();

  static const StringsBundle::EnglishTexts& englishTexts();
};
