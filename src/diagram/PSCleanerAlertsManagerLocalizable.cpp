/*
 * Supplies the alert texts by key, with one table holding the English wording. Each getter asks
 * StringsBundle for its key and names this class as the template argument, which gives the bundle
 * access to the table name and the English list. Getters for texts with %@ placeholders also pass
 * the values to fill in.
 */
#include "diagram/PSCleanerAlertsManagerLocalizable.h"

#include "runtime/StringsBundle.h"

using Texts = PSCleanerAlertsManagerLocalizable;

const std::vector<std::pair<QString, QString>>& PSCleanerAlertsManagerLocalizable::englishTexts() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. A key here must match the one its getter uses letter for letter, "Reselt"
  // included.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("PscaShowConfirmAlertIfNeedM"), QStringLiteral("Free Up Purgeable Disk Space")},
      {QStringLiteral("PscaShowConfirmAlertIfNeedI"),
       QStringLiteral("%@ will free up %@ on the disk %@.\nThe process could take some significant time. Please "
                      "wait until the process is finished.")},
      {QStringLiteral("PscaShowConfirmAlertIfNeedFreeUp"), QStringLiteral("Free Up")},
      {QStringLiteral("PscaShowConfirmAlertIfNeedCancel"), QStringLiteral("Cancel")},
      {QStringLiteral("PscaShowRecoveryReseltTitle"), QStringLiteral("The space was freed up for %@")},
      {QStringLiteral("PscaShowRecoveryReseltMessage"), QStringLiteral("Purgeable space was freed up.")},
      {QStringLiteral("PscaShowErrorTitle"), QStringLiteral("Free Up Purgeable Disk Space")},
      {QStringLiteral("PscaShowCanPerformTitle"), QStringLiteral("Cannot %@ files")},
      {QStringLiteral("PscaShowCanPerformMessage"),
       QStringLiteral("The operation for freeing up purgeable space is not completed.\nWait until the process is "
                      "finished.")},
      {QStringLiteral("PscaNothingFreedMessage"), QStringLiteral("No purgeable space was freed.")},
  };
  return texts;
}

QString PSCleanerAlertsManagerLocalizable::pscaShowConfirmAlertIfNeedM() {
  return StringsBundle::text<Texts>("PscaShowConfirmAlertIfNeedM");
}
QString PSCleanerAlertsManagerLocalizable::pscaShowConfirmAlertIfNeedIWithAppName(const QString& appName,
                                                                                  const QString& size,
                                                                                  const QString& volumeName) {
  // The values stand in the order of the English placeholders: application, size, volume. Swapping
  // two would still compile, as all are strings.
  return StringsBundle::filledText<Texts>("PscaShowConfirmAlertIfNeedI", {appName, size, volumeName});
}
QString PSCleanerAlertsManagerLocalizable::pscaShowConfirmAlertIfNeedFreeUp() {
  return StringsBundle::text<Texts>("PscaShowConfirmAlertIfNeedFreeUp");
}
QString PSCleanerAlertsManagerLocalizable::pscaShowConfirmAlertIfNeedCancel() {
  return StringsBundle::text<Texts>("PscaShowConfirmAlertIfNeedCancel");
}
QString PSCleanerAlertsManagerLocalizable::pscaShowRecoveryReseltTitleFor(const QString& size) {
  // A size of "2 GB" gives "The space was freed up for 2 GB" in English.
  return StringsBundle::filledText<Texts>("PscaShowRecoveryReseltTitle", {size});
}
QString PSCleanerAlertsManagerLocalizable::pscaShowRecoveryReseltMessage() {
  return StringsBundle::text<Texts>("PscaShowRecoveryReseltMessage");
}
QString PSCleanerAlertsManagerLocalizable::pscaShowErrorTitle() {
  // The English wording equals the confirmation's title, but the separate key lets a translation
  // differ.
  return StringsBundle::text<Texts>("PscaShowErrorTitle");
}
QString PSCleanerAlertsManagerLocalizable::pscaShowCanPerformTitleFor(const QString& actionTitle) {
  // The title lands inside a sentence, so the caller lower-cases and escapes it beforehand.
  return StringsBundle::filledText<Texts>("PscaShowCanPerformTitle", {actionTitle});
}
QString PSCleanerAlertsManagerLocalizable::pscaShowCanPerformMessage() {
  return StringsBundle::text<Texts>("PscaShowCanPerformMessage");
}
QString PSCleanerAlertsManagerLocalizable::pscaNothingFreedMessage() {
  // Shown as the message under the error title, not as a title itself.
  return StringsBundle::text<Texts>("PscaNothingFreedMessage");
}
