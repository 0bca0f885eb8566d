#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the purgeable-space alerts (string table
// "PSCleanerAlertsManagerLocalizable"), each with its English fallback.
// Values put into a text are used as given: escape names first.
class PSCleanerAlertsManagerLocalizable {
 public:
  static constexpr const char* kTable = "PSCleanerAlertsManagerLocalizable";

  static QString pscaShowConfirmAlertIfNeedM();
  static QString pscaShowConfirmAlertIfNeedIWithAppName(const QString& appName, const QString& size,
                                                        const QString& volumeName);
  static QString pscaShowConfirmAlertIfNeedFreeUp();
  static QString pscaShowConfirmAlertIfNeedCancel();
  static QString pscaShowRecoveryReseltTitleFor(const QString& size);
  static QString pscaShowRecoveryReseltMessage();
  static QString pscaShowErrorTitle();
  static QString pscaShowCanPerformTitleFor(const QString& actionTitle);
  static QString pscaShowCanPerformMessage();
  // The end of a run in which nothing was freed.
  static QString pscaNothingFreedMessage();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
