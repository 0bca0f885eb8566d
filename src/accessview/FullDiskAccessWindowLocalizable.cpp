/*
 * Supplies the full-disk-access window's texts by key through StringsBundle. Plain texts go
 * through text(), while the two descriptions go through filledText() with the application's name.
 * Choosing the description that fits the system is left to the caller.
 */
#include "accessview/FullDiskAccessWindowLocalizable.h"

const StringsBundle::EnglishTexts& FullDiskAccessWindowLocalizable::englishTexts() {
  // Built once, on the first call. Adjacent literals join into one string, so each description is
  // a single entry with line breaks between its steps.
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("GrantAccessWindow_Title"), QStringLiteral("Grant Full Disk Access")},
      {QStringLiteral("GrantAccessWindow_Subtitle"), QStringLiteral("Grant Full Disk Access to find all junk files")},
      {QStringLiteral("GrantAccessWindow_DescriptionNew"),
       QStringLiteral("1. Open <a>System Preferences \u2192 Privacy Settings</a>.\n"
                      "2. Drag the <b>%@</b> icon to the list of applications.")},
      {QStringLiteral("GrantAccessWindow_DescriptionOld"),
       QStringLiteral("1. Open <a>System Preferences \u2192 Privacy Settings</a>.\n"
                      "2. Click the lock on the left bottom corner to make changes.\n"
                      "3. Drag the <b>%@</b> icon to the list of applications.")},
      {QStringLiteral("GrantAccessWindow_ReadMoreBtnTitle"), QStringLiteral("Read more")},
  };
  return texts;
}

QString FullDiskAccessWindowLocalizable::windowTitle() {
  return StringsBundle::text<FullDiskAccessWindowLocalizable>("GrantAccessWindow_Title");
}

QString FullDiskAccessWindowLocalizable::windowSubtitle() {
  return StringsBundle::text<FullDiskAccessWindowLocalizable>("GrantAccessWindow_Subtitle");
}

QString FullDiskAccessWindowLocalizable::windowDescriptionNewWithAppName(const QString& name) {
  // The name fills the one placeholder, between the bold marks of the second step: Scan gives an
  // instruction to drag the Scan icon.
  return StringsBundle::filledText<FullDiskAccessWindowLocalizable>("GrantAccessWindow_DescriptionNew", {name});
}

QString FullDiskAccessWindowLocalizable::windowDescriptionOldWithAppName(const QString& name) {
  // Here the placeholder sits in the third step, after the lock step.
  return StringsBundle::filledText<FullDiskAccessWindowLocalizable>("GrantAccessWindow_DescriptionOld", {name});
}

QString FullDiskAccessWindowLocalizable::readMoreBtnTitle() {
  return StringsBundle::text<FullDiskAccessWindowLocalizable>("GrantAccessWindow_ReadMoreBtnTitle");
}
