/*
 * Holds the illustration's English texts by key and gives each one a named accessor. An accessor
 * passes its key to text(), which asks StringsBundle for this class's table, and englishTexts()
 * supplies the fallback. The keys therefore appear both in the table and in the accessors, and the
 * two spellings have to agree.
 */
#include "accessview/GrantAccessHelpViewLocalizable.h"

// The table is built at the first call and kept until the program ends, so the returned reference
// stays valid and later calls share it.
const StringsBundle::EnglishTexts& GrantAccessHelpViewLocalizable::englishTexts() {
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("GAHV_sectionsTableMicrophone"), QStringLiteral("Microphone")},
      {QStringLiteral("GAHV_sectionsTableSpeechRecognition"), QStringLiteral("Speech Recognition")},
      {QStringLiteral("GAHV_sectionsTableAccessibility"), QStringLiteral("Accessibility")},
      {QStringLiteral("GAHV_sectionsTableInputMonitoring"), QStringLiteral("Input Monitoring")},
      {QStringLiteral("GAHV_sectionsTableFullDiskAccess"), QStringLiteral("Full Disk Access")},
      {QStringLiteral("GAHV_sectionsTableFilesandFolders"), QStringLiteral("Files and Folders")},
      {QStringLiteral("GAHV_sectionsTableScreenRecording"), QStringLiteral("Screen Recording")},
      {QStringLiteral("GAHV_sectionsTableMediaandAppleMusic"), QStringLiteral("Media & Apple Music")},
      {QStringLiteral("GAHV_sectionsTableHomeKit"), QStringLiteral("HomeKit")},
      {QStringLiteral("GAHV_tabDescription"),
       QStringLiteral("Allow the apps below to access data such as Mail, Messages, Safari, Home, Time Machine "
                      "backups and certain administrative settings for all users on this Mac.")},
      {QStringLiteral("GAHV_tabGeneral"), QStringLiteral("General")},
      {QStringLiteral("GAHV_fileVault"), QStringLiteral("File Vault")},
      {QStringLiteral("GAHV_firevall"), QStringLiteral("Firewall")},
      {QStringLiteral("GAHV_hightlightedTabName"), QStringLiteral("Privacy")},
      {QStringLiteral("GAHV_lockDescription"), QStringLiteral("Click the lock to make changes")},
  };
  return texts;
}

// Each key must be spelled exactly as in the table above, even where the method's name differs. A
// key the table does not know comes back as the text itself, so a mismatch would show up as a raw
// key in the picture.
QString GrantAccessHelpViewLocalizable::sectionsTableMicrophone() { return text("GAHV_sectionsTableMicrophone"); }
QString GrantAccessHelpViewLocalizable::sectionsTableSpeechRecognition() { return text("GAHV_sectionsTableSpeechRecognition"); }
QString GrantAccessHelpViewLocalizable::sectionsTableAccessibility() { return text("GAHV_sectionsTableAccessibility"); }
QString GrantAccessHelpViewLocalizable::sectionsTableInputMonitoring() { return text("GAHV_sectionsTableInputMonitoring"); }
QString GrantAccessHelpViewLocalizable::sectionsTableFullDiskAccess() { return text("GAHV_sectionsTableFullDiskAccess"); }
// The key has a small "and", unlike the method's name.
QString GrantAccessHelpViewLocalizable::sectionsTableFilesAndFolders() { return text("GAHV_sectionsTableFilesandFolders"); }
QString GrantAccessHelpViewLocalizable::sectionsTableScreenRecording() { return text("GAHV_sectionsTableScreenRecording"); }
QString GrantAccessHelpViewLocalizable::sectionsTableMediaandAppleMusic() { return text("GAHV_sectionsTableMediaandAppleMusic"); }
QString GrantAccessHelpViewLocalizable::sectionsTableHomeKit() { return text("GAHV_sectionsTableHomeKit"); }
// Despite its key this is no tab title: it is the sentence at the top of the apps panel.
QString GrantAccessHelpViewLocalizable::secrionDescription() { return text("GAHV_tabDescription"); }
// This and the next three are the tab titles, which the illustration calls through its table of
// function pointers, so they must keep taking no arguments and returning a QString.
QString GrantAccessHelpViewLocalizable::tabGeneral() { return text("GAHV_tabGeneral"); }
QString GrantAccessHelpViewLocalizable::tabFileVault() { return text("GAHV_fileVault"); }
QString GrantAccessHelpViewLocalizable::tabFirevall() { return text("GAHV_firevall"); }
// Stands last among the tabs and is therefore the highlighted one.
QString GrantAccessHelpViewLocalizable::tabPrivacy() { return text("GAHV_hightlightedTabName"); }
QString GrantAccessHelpViewLocalizable::lockDescription() { return text("GAHV_lockDescription"); }
