/*
 * Supplies the access panel's and password prompt's wording by handing fixed keys to
 * StringsBundle, with this class as the template argument that ties them to its table and English
 * texts.
 */
#include "tasks/AppleScriptsManager2Localizable.h"

const StringsBundle::EnglishTexts& AppleScriptsManager2Localizable::englishTexts() {
  // Built once, on the first call, so the returned reference stays valid afterwards; the keys must
  // match those passed below.
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("Message"), QStringLiteral("Grant access to selected folder")},
      {QStringLiteral("Prompt"), QStringLiteral("Grant Access")},
      {QStringLiteral("MakeChangesPrompt"), QStringLiteral("%@ wants to make changes.")},
  };
  return texts;
}

QString AppleScriptsManager2Localizable::message() { return StringsBundle::text<AppleScriptsManager2Localizable>("Message"); }
QString AppleScriptsManager2Localizable::prompt() { return StringsBundle::text<AppleScriptsManager2Localizable>("Prompt"); }

QString AppleScriptsManager2Localizable::makeChangesPromptWithAppName(const QString& appName) {
  return StringsBundle::filledText<AppleScriptsManager2Localizable>("MakeChangesPrompt", {appName});
}
