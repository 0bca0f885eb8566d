/*
 * Supplies the Preferences window's texts by key from a string table, with the English wording
 * held here. Most getters hand their key to one of the two preferencesText helpers, the second of
 * which also takes an application name. The steps text does its lookup by hand, because it accepts
 * a bundle from the caller and treats tabs specially. Nothing is cached in the getters, so each
 * call looks its text up again.
 */
#include "windows/PreferencesLocalizable.h"

#include "runtime/StringsBundle.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Keys are matched by exact spelling: renaming one here means renaming it in its
// getter and in the translated tables too. Tags, line breaks and "%@" are part of the texts, and a
// translation has to keep the tags and placeholders for styling and filling to work.
const std::vector<std::pair<QString, QString>>& PreferencesLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("PreferencesWindowTitle"), QStringLiteral("Preferences")},
      {QStringLiteral("GeneralTabTitle"), QStringLiteral("General")},
      {QStringLiteral("DiskAccessTabTitle"), QStringLiteral("Disk Access")},
      {QStringLiteral("GaTitleNeedsAccess"), QStringLiteral("Grant access to every folder to find all files")},
      {QStringLiteral("BtnTitleOpenPreferencesToGrantAccess"), QStringLiteral("See How to Grant Access")},
      {QStringLiteral("LinkTitleReadDetailedInstruction"), QStringLiteral("Read detailed instruction")},
      {QStringLiteral("CheckboxTitlePlaySoundBySelection"), QStringLiteral("Play sound by selection")},
      {QStringLiteral("CheckboxTitlePlaySoundOnTheFinishOfScanning"),
       QStringLiteral("Play sound on the finish of scanning")},
      {QStringLiteral("CheckboxTitleShowHintForSelectedItems"), QStringLiteral("Show hint for selected items")},
      {QStringLiteral("CheckboxTitleRegularHint"), QStringLiteral("Regular hint")},
      {QStringLiteral("CheckboxTitleSendAnnonymousData"), QStringLiteral("Send annonymous data")},
      {QStringLiteral("SendAnnonymousDescription"),
       QStringLiteral("No sensitive data is collected, and we don't receive any information that could tell us who "
                      "you are. <link>Learn More.</link>")},
      {QStringLiteral("AllowRemovingHiddenFiles"), QStringLiteral("Allow removing hidden files and folders")},
      {QStringLiteral("AllowRemovingHiddenFilesWarning"), QStringLiteral("Removing hidden items is not recommended")},
      {QStringLiteral("FullDiskAccessGrantedDescription"),
       QStringLiteral("The %@ uses access to\nyour data to fully analyze your disk and help\nyou clean up unneeded junk.")},
      {QStringLiteral("PreferencesStepsLabel"),
       QStringLiteral("1. Open <pref1>a terminal</pref1>.\n2. Start the app there with administrator rights.\n3. Scan "
                      "again with\n<pref2>%@</pref2>.")},
      {QStringLiteral("FullDiskAccessGrantedTitle"), QStringLiteral("Access to every folder enabled for\n%@")},
      {QStringLiteral("FullDiskAccessIsNotRequired"),
       QStringLiteral("Disk Access permission is required only on the newer macOS versions")},
  };
  return texts;
}

namespace {
QString preferencesText(const char* key) { return StringsBundle::text<PreferencesLocalizable>(key); }
// For texts with a single "%@": the list passed on holds just the application name.
QString preferencesText(const char* key, const QString& appName) {
  return StringsBundle::filledText<PreferencesLocalizable>(key, {appName});
}
}  // namespace

QString PreferencesLocalizable::preferencesWindowTitle() { return preferencesText("PreferencesWindowTitle"); }
QString PreferencesLocalizable::generalTabTitle() { return preferencesText("GeneralTabTitle"); }
QString PreferencesLocalizable::diskAccessTabTitle() { return preferencesText("DiskAccessTabTitle"); }
QString PreferencesLocalizable::gaTitleNeedsAccess() { return preferencesText("GaTitleNeedsAccess"); }
QString PreferencesLocalizable::btnTitleOpenPreferencesToGrantAccess() {
  return preferencesText("BtnTitleOpenPreferencesToGrantAccess");
}
QString PreferencesLocalizable::linkTitleReadDetailedInstruction() {
  return preferencesText("LinkTitleReadDetailedInstruction");
}
QString PreferencesLocalizable::checkboxTitlePlaySoundBySelection() {
  return preferencesText("CheckboxTitlePlaySoundBySelection");
}
QString PreferencesLocalizable::checkboxTitlePlaySoundOnTheFinishOfScanning() {
  return preferencesText("CheckboxTitlePlaySoundOnTheFinishOfScanning");
}
QString PreferencesLocalizable::checkboxTitleShowHintForSelectedItems() {
  return preferencesText("CheckboxTitleShowHintForSelectedItems");
}
QString PreferencesLocalizable::checkboxTitleRegularHint() { return preferencesText("CheckboxTitleRegularHint"); }
QString PreferencesLocalizable::checkboxTitleSendAnnonymousData() {
  return preferencesText("CheckboxTitleSendAnnonymousData");
}
// Returns markup, not display text: the <link> tags are still in it, and PreferencesGeneralView's
// styler turns them into styling.
QString PreferencesLocalizable::sendAnnonymousDescription() { return preferencesText("SendAnnonymousDescription"); }
QString PreferencesLocalizable::allowRemovingHiddenFiles() { return preferencesText("AllowRemovingHiddenFiles"); }
QString PreferencesLocalizable::allowRemovingHiddenFilesWarning() {
  return preferencesText("AllowRemovingHiddenFilesWarning");
}
// With the name "Example" the English text begins "The Example uses access to".
QString PreferencesLocalizable::fullDiskAccessGrantedDescriptionWithAppName(const QString& appName) {
  return preferencesText("FullDiskAccessGrantedDescription", appName);
}
// Finds the English wording, asks the given bundle for the translation with that wording as the
// fallback, fills in the name and finally replaces the tabs. The <pref1> and <pref2> tags stay in
// the result for the caller to style.
QString PreferencesLocalizable::grantDiskAccessStepsWithAppName(const QString& appName, const StringsBundle& bundle) {
  const QString key = QStringLiteral("PreferencesStepsLabel");
  QString english;
  // The keys in the table are unique, so at most one entry matches. If the key were renamed only
  // in the table, english would stay empty and there would be no wording to fall back on.
  for (const auto& [tableKey, text] : englishTexts()) {
    if (tableKey == key) english = text;
  }
  const QString format = bundle.localizedString(key, english, QString::fromLatin1(kTable));
  // Replacing after filling also covers a tab inside the name. "1.\tOpen" becomes "1." and five
  // spaces before "Open"; the English text has no tabs and passes through unchanged.
  return StringsBundle::filledFormat(format, {appName}).replace(u'\t', QStringLiteral("     "));
}
// The line break before "%@" puts the application name on a line of its own in the English text.
QString PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName(const QString& appName) {
  return preferencesText("FullDiskAccessGrantedTitle", appName);
}
QString PreferencesLocalizable::fullDiskAccessIsNotRequired() { return preferencesText("FullDiskAccessIsNotRequired"); }
