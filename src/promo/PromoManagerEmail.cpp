/*
 * Composes the support e-mail and gives it to MailComposer. createEmailOfType takes the subject
 * and the text from two static helpers, which need no instance and can also be used by themselves.
 */
#include "promo/PromoManager.h"

#include <QSysInfo>

#include "desktop/MailComposer.h"
#include "foundation/ProductIdentity.h"
#include "promo/EmailLocalizable.h"
#include "runtime/StringsBundle.h"

// The type follows the name after one space: "Vestrel" and "Question" give "Vestrel Question".
QString PromoManager::supportEmailSubject(const std::optional<QString>& type) {
  QString subject = getAppName();
  if (type) subject += QLatin1Char(' ') + *type;
  return subject;
}

// The four values fill the "%@" marks in order, so marks and values must change together. Without
// a body the text begins with the two line breaks.
QString PromoManager::supportEmailText(const std::optional<QString>& body) {
  // The last line names the operating system as its distribution gives it.
  const QString senderBlock = StringsBundle::filledFormat(
      QStringLiteral("%@ %@\n%@\n%@\n"),
      {getAppName(), getAppReleaseVersionWithBuildNumberWithMarks(), bundleIdentifier(),
       QSysInfo::prettyProductName()});
  return body.value_or(QString()) + QStringLiteral("\n\n") + EmailLocalizable::signatureForComputer(senderBlock);
}

void PromoManager::createEmailOfType(const std::optional<QString>& type, const std::optional<QString>& body,
                                     EmailCompletion done) {
  // No configured address leaves the recipient empty, which the composer
  // refuses.
  MailComposer::compose(ProductIdentity::supportEmailAddress().value_or(QString()), supportEmailSubject(type),
                        supportEmailText(body), std::move(done));
}
