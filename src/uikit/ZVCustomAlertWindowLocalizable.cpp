#include "uikit/ZVCustomAlertWindowLocalizable.h"

#include <QCoreApplication>

namespace {

QString text(const char* english, const char* comment) {
  return QCoreApplication::translate("ZVCustomAlertWindowLocalizable", english, comment);
}

}  // namespace

QString ZVCustomAlertWindowLocalizable::okButtonTitle() {
  return text("OK", "OK title of alerts' button");
}

QString ZVCustomAlertWindowLocalizable::cancelButtonTitle() {
  return text("Cancel", "Cancel title of alerts' button");
}

QString ZVCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel() {
  return text("Do not show this message again", "Do not show this message again checkbox label in recovery alert");
}

QString ZVCustomAlertWindowLocalizable::suppressionButtonTitle() {
  return QStringLiteral(" ") + doNotShowThisMessageAgainLabel();
}
