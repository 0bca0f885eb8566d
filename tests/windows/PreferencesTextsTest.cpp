/*
 * Checks the texts of the preferences window: names put into placeholders, tabs widened in the
 * steps text, and English used where a translation lacks a key. PreferencesTextsBundle writes a
 * small strings table to a temporary folder, and the tests pass the resulting bundle to the text
 * functions. Calls without a bundle are expected to give English.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TempDir.h"
#include "runtime/StringsBundle.h"
#include "windows/CommonPreferencesLocalizable.h"
#include "windows/PreferencesLocalizable.h"

namespace {

// A one-language bundle in a temporary folder holding `table` with `text`.
class PreferencesTextsBundle {
 public:
  PreferencesTextsBundle(const char* table, const QByteArray& text) {
    dir_.makeDir("bundle/en.lproj");
    // The file is named after the table inside en.lproj, the place where the bundle is expected to
    // look for that language.
    QFile file(QString::fromStdString(dir_.file("bundle/en.lproj/")) + QString::fromLatin1(table) + ".strings");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the constructor ends, so its content is on disk before bundle() can
    // be called.
    file.write(text);
  }
  // The bundle gets a path into dir_, so keep this object alive while the bundle is in use.
  StringsBundle bundle() const { return StringsBundle(dir_.qpath() + "/bundle", {"en"}); }

 private:
  TempDir dir_;
};

TEST(PreferencesTexts, TheNameTextsFillTheirPlaceholderWithTheName) {
  EXPECT_EQ(PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName("Trevant"),
            "Access to every folder enabled for\nTrevant");
  EXPECT_EQ(PreferencesLocalizable::fullDiskAccessGrantedDescriptionWithAppName("Trevant"),
            "The Trevant uses access to\nyour data to fully analyze your disk and help\nyou clean up unneeded junk.");
  // A name that looks like a format is put in as it is.
  EXPECT_EQ(PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName("%@ 100%"),
            "Access to every folder enabled for\n%@ 100%");

  const QStringList steps = PreferencesLocalizable::grantDiskAccessStepsWithAppName("Trevant").split(u'\n');
  ASSERT_EQ(steps.size(), 4);
  EXPECT_EQ(steps[0], "1. Open <pref1>a terminal</pref1>.");
  EXPECT_EQ(steps[3], "<pref2>Trevant</pref2>.");
}

TEST(PreferencesTexts, TabsInATranslatedStepsTextBecomeFiveSpaces) {
  const PreferencesTextsBundle translated(
      "PreferencesLocalizable", "\"PreferencesStepsLabel\" = \"1.\tOpen\t\tthe settings\n2.\t<pref2>%@</pref2>.\";\n");
  // One tab after "1." becomes five spaces and the two tabs after "Open" become ten, while the
  // line break stays and the name still fills %@.
  EXPECT_EQ(PreferencesLocalizable::grantDiskAccessStepsWithAppName("Trevant", translated.bundle()),
            "1.     Open          the settings\n2.     <pref2>Trevant</pref2>.");
  // A table without the key gives the English steps.
  const PreferencesTextsBundle other("PreferencesLocalizable", "\"GeneralTabTitle\" = \"Allgemein\";\n");
  EXPECT_EQ(PreferencesLocalizable::grantDiskAccessStepsWithAppName("Trevant", other.bundle()),
            PreferencesLocalizable::grantDiskAccessStepsWithAppName("Trevant"));
}

TEST(PreferencesTexts, ResetTextsComeFromTheControlsBundleElseEnglish) {
  // The literal is split after \xbc because the following c is a hex digit and would otherwise be
  // read as part of the escape.
  const PreferencesTextsBundle translated("CommonPreferencesLocalizable",
                                          "\"PrefResetSettinsAlertResetBtnTitle\" = \"Zur\xc3\xbc"
                                          "cksetzen\";\n");
  EXPECT_EQ(CommonPreferencesLocalizable::prefResetSettinsAlertResetBtnTitle(translated.bundle()),
            QString::fromUtf8("Zur\xc3\xbc"
                              "cksetzen"));
  // This key is missing from the table above, so the fallback works per key and not for the whole
  // table.
  EXPECT_EQ(CommonPreferencesLocalizable::prefResetSettinsAlertTitle(translated.bundle()),
            "Are you sure you want to reset application settings?");
  EXPECT_EQ(CommonPreferencesLocalizable::prefResetSettinsAlertDescription(),
            "It might require restarting the scan after resetting the settings.");
  EXPECT_EQ(CommonPreferencesLocalizable::prefResetSettinsAlertResetBtnTitle(), "Reset");
}

}  // namespace
