/*
 * Checks the texts of the right pane on two levels: the English tables in the strings bundle,
 * compared entry by entry with the texts the code lists, and the accessors that return one text or
 * fill values into a format. Together they catch a table that has drifted from the code as well as
 * an accessor that returns the wrong entry.
 */
#include <gtest/gtest.h>

#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "runtime/StringsBundle.h"

namespace {

// Equal sizes together with a lookup of each listed key rule out both missing and surplus entries.
// An unknown key gives a null string, which fails against any text that is not empty.
void expectTableHoldsEnglish(const char* tableName, const StringsBundle::EnglishTexts& english) {
  const std::optional<QHash<QString, QString>> table =
      StringsBundle::main().table(QString::fromLatin1(tableName), QStringLiteral("en"));
  // A failed assertion leaves only this helper and not the calling test, so the remaining tables
  // are still compared.
  ASSERT_TRUE(table.has_value()) << tableName;
  EXPECT_EQ(table->size(), static_cast<qsizetype>(english.size())) << tableName;
  for (const auto& [key, text] : english) EXPECT_EQ(table->value(key), text) << key.toStdString();
}

TEST(RightPaneTexts, CompiledTablesHoldEveryEnglishTextExactly) {
  expectTableHoldsEnglish(NoScannedVolumeViewControllerLocalizable::kTable,
                          NoScannedVolumeViewControllerLocalizable::englishTexts());
  expectTableHoldsEnglish(VolumeContentContainerLocalizable::kTable, VolumeContentContainerLocalizable::englishTexts());
  expectTableHoldsEnglish(FileContextMenuContrtollerLocalizable::kTable,
                          FileContextMenuContrtollerLocalizable::englishTexts());
}

// The w and b tags, the line breaks and the space before the second break all belong to the value;
// the accessors must neither strip nor interpret them.
TEST(RightPaneTexts, AccessorsGiveTheEnglishValuesWithTheirMarkupAndSpaces) {
  EXPECT_EQ(VolumeContentContainerLocalizable::folderIsLocatedInHiddenFolderInfoMessage(),
            QStringLiteral("The folder is in hidden folder and it is not recommended to delete it.\nIf you want to "
                           "delete items in hidden folder, enable the option \n<w>\"Allow removing hidden files and "
                           "folders\"</w> in Preferences."));
  EXPECT_EQ(VolumeContentContainerLocalizable::fileLocatedInTheSelectedFolderInfoMessage(),
            QStringLiteral("This file is located in a folder that has already been added to the Selected list."));
  EXPECT_EQ(VolumeContentContainerLocalizable::goToBiggestButtonTitle(), QStringLiteral("Go to Preferences"));
  EXPECT_EQ(VolumeContentContainerLocalizable::scanningFolderLabel(), QStringLiteral("Scanning..."));
  EXPECT_EQ(NoScannedVolumeViewControllerLocalizable::clickScanButtonLabel(),
            QStringLiteral("Click <b>Start Scanning</b> button to review its content"));
  EXPECT_EQ(NoScannedVolumeViewControllerLocalizable::wherePrameterName(), QStringLiteral("Where"));
}

TEST(RightPaneTexts, FormatsTakeTheirValuesInOrderAndAsGiven) {
  EXPECT_EQ(NoScannedVolumeViewControllerLocalizable::volumeAvailableSizeLabelWithAvailabelSizeString(
                QStringLiteral("12.5 GB"), QStringLiteral("500 GB")),
            QStringLiteral("12.5 GB available of 500 GB"));
  // A value that looks like a placeholder must stay as it is. Filling the text by repeated search
  // would find the inserted mark again and give "x available of %@".
  EXPECT_EQ(NoScannedVolumeViewControllerLocalizable::volumeAvailableSizeLabelWithAvailabelSizeString(
                QStringLiteral("%@"), QStringLiteral("x")),
            QStringLiteral("%@ available of x"));
  EXPECT_EQ(NoScannedVolumeViewControllerLocalizable::folderSizeLabelWithSizeString(QStringLiteral("3 MB")),
            QStringLiteral("Size: 3 MB"));
}

}  // namespace
