/*
 * Supplies the About window's texts by key. The plain accessors ask StringsBundle for a key's
 * text, and the two with an argument also pass a value to fill in. The English table lists the
 * same keys, so a key has to be spelled alike in the table and in its accessor.
 */
#include "windows/AboutLocalizable.h"

// The table is built on the first call and kept for the life of the process, so the returned
// reference stays valid.
const StringsBundle::EnglishTexts& AboutLocalizable::englishTexts() {
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("MoreApps"), QStringLiteral("Zelvane Products")},
      {QStringLiteral("Copyright"), QStringLiteral("Copyright © 2026 Zelvane. All rights reserved.")},
      {QStringLiteral("Credits"), QStringLiteral("Credits")},
      {QStringLiteral("HowToUninstall"), QStringLiteral("How to Uninstall")},
      {QStringLiteral("PrivacyPolicy"), QStringLiteral("Privacy Policy")},
      {QStringLiteral("TermsAndConditions"), QStringLiteral("Terms & Conditions")},
      {QStringLiteral("ContactUs"), QStringLiteral("Contact us")},
      {QStringLiteral("About"), QStringLiteral("About %@")},
      {QStringLiteral("Version"), QStringLiteral("Version %@")},
  };
  return texts;
}

QString AboutLocalizable::moreApps() { return StringsBundle::text<AboutLocalizable>("MoreApps"); }
QString AboutLocalizable::copyright() { return StringsBundle::text<AboutLocalizable>("Copyright"); }
QString AboutLocalizable::credits() { return StringsBundle::text<AboutLocalizable>("Credits"); }
QString AboutLocalizable::howToUninstall() { return StringsBundle::text<AboutLocalizable>("HowToUninstall"); }
QString AboutLocalizable::privacyPolicy() { return StringsBundle::text<AboutLocalizable>("PrivacyPolicy"); }
QString AboutLocalizable::termsAndConditions() { return StringsBundle::text<AboutLocalizable>("TermsAndConditions"); }
QString AboutLocalizable::contactUs() { return StringsBundle::text<AboutLocalizable>("ContactUs"); }

// The list holds one value because the text under this key has one %@; the version text below
// works the same way.
QString AboutLocalizable::aboutApp(const QString& name) {
  return StringsBundle::filledText<AboutLocalizable>("About", {name});
}

QString AboutLocalizable::versionDescription(const QString& version) {
  return StringsBundle::filledText<AboutLocalizable>("Version", {version});
}
