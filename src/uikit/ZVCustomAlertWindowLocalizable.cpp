/*
 * Looks up the alert's fixed texts anew at each call under one shared translation context, so a
 * translator installed later affects the next call but not strings already returned.
 */
#include "uikit/ZVCustomAlertWindowLocalizable.h"

#include <QCoreApplication>

namespace {

// The comment takes part in Qt's lookup as disambiguation, so editing it can lose an existing
// translation.
QString alertWindowText(const char* english, const char* comment) {
  return QCoreApplication::translate("ZVCustomAlertWindowLocalizable", english, comment);
}

}  // namespace

QString ZVCustomAlertWindowLocalizable::okButtonTitle() { return alertWindowText("OK", "OK title of alerts' button"); }

QString ZVCustomAlertWindowLocalizable::cancelButtonTitle() {
  return alertWindowText("Cancel", "Cancel title of alerts' button");
}

QString ZVCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel() {
  return alertWindowText("Do not show this message again",
                         "Do not show this message again checkbox label in recovery alert");
}

QString ZVCustomAlertWindowLocalizable::suppressionButtonTitle() {
  // The space is added after the lookup, so translations need not carry it.
  return QStringLiteral(" ") + doNotShowThisMessageAgainLabel();
}
