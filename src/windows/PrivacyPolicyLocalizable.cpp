/*
 * Supplies the privacy window's texts by key from the string bundle, next to a table of English
 * ones. The keys in the getters must equal those in the table: quit() asks for "QuitApp", not
 * "Quit".
 */
#include "windows/PrivacyPolicyLocalizable.h"

#include "runtime/StringsBundle.h"

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<std::pair<QString, QString>>& PrivacyPolicyLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("QuitApp"), QStringLiteral("Quit")},
      {QStringLiteral("Accept"), QStringLiteral("Accept")},
      {QStringLiteral("descriptionText"),
       QStringLiteral("By accepting this message, you agree to our\n<privacyPolicyLinkTag>Privacy Poli\u0441y"
                      "</privacyPolicyLinkTag> and <termsOfServiceLinkTag>Terms & Conditions</termsOfServiceLinkTag>.")},
  };
  return texts;
}

QString PrivacyPolicyLocalizable::quit() { return StringsBundle::text<PrivacyPolicyLocalizable>("QuitApp"); }

QString PrivacyPolicyLocalizable::accept() { return StringsBundle::text<PrivacyPolicyLocalizable>("Accept"); }

QString PrivacyPolicyLocalizable::descriptionText() {
  return StringsBundle::text<PrivacyPolicyLocalizable>("descriptionText");
}
