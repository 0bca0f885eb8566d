/*
 * Checks the compiled English string table against the texts held in code, key by key, then the
 * accessors that fill a volume name or a folder path into such a text.
 */
#include <gtest/gtest.h>

#include "accessview/GrantAccessAlertManagerLocalizable.h"
#include "runtime/StringsBundle.h"

namespace {

TEST(GrantAccessTexts, CompiledTableHoldsEveryEnglishTextAndFillsPathsAsGiven) {
  const std::optional<QHash<QString, QString>> table = StringsBundle::main().table(
      QString::fromLatin1(GrantAccessAlertManagerLocalizable::kTable), QStringLiteral("en"));
  // A missing table ends the test here, because the loop below dereferences it.
  ASSERT_TRUE(table.has_value());
  for (const auto& [key, english] : GrantAccessAlertManagerLocalizable::englishTexts()) {
    EXPECT_EQ(table->value(key), english) << key.toStdString();
  }
  EXPECT_EQ(GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanIVolumeForName(QStringLiteral("Data")),
            QStringLiteral("Grant Access to scan the \"Data\" volume.\nPerform rescan to refresh data."));
  // The path brings a line break and a %@ of its own. Both must come out unchanged, so filled-in
  // text must not be scanned again for placeholders.
  EXPECT_EQ(GrantAccessAlertManagerLocalizable::gaamShowGrantAccessIManyFolderForPath(QStringLiteral("/a\n/b %@")),
            QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folders:\n/a\n/b "
                           "%@\nPerform rescan to refresh data."));
  EXPECT_EQ(GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessLaterBtn(),
            QStringLiteral("Later"));
}

}  // namespace
