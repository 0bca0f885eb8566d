/*
 * Supplies the support e-mail's texts by passing StringsBundle a key, with this class as the
 * template argument. The keys are the ones listed in englishTexts, so a renamed key must be
 * changed in both places.
 */
#include "promo/EmailLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& EmailLocalizable::englishTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("Subject_Complaint"), QStringLiteral("Complaint")},
      {QStringLiteral("Subject_Concern"), QStringLiteral("Concern Report")},
      {QStringLiteral("Subject_PremiumSupport"), QStringLiteral("Premium Support")},
      {QStringLiteral("Signature"), QStringLiteral("Sent from:\n%@")},
  };
  return texts;
}

QString EmailLocalizable::subjectComplaint() { return StringsBundle::text<EmailLocalizable>("Subject_Complaint"); }
QString EmailLocalizable::subjectConcern() { return StringsBundle::text<EmailLocalizable>("Subject_Concern"); }
QString EmailLocalizable::subjectPremiumSupport() {
  return StringsBundle::text<EmailLocalizable>("Subject_PremiumSupport");
}
QString EmailLocalizable::signatureForComputer(const QString& computer) {
  return StringsBundle::filledText<EmailLocalizable>("Signature", {computer});
}
