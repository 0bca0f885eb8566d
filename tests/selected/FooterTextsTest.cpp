/*
 * Checks the short texts of the footer, which come from a strings table when it has the key and
 * otherwise from English texts in the code. The tests pass different bundles to the same
 * functions: the shipped one, one over an empty folder, and a German table written on the spot.
 * The last test covers the application's own table and a newly made presenter.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "foundation/FilesSizeViewControllerLocalizable.h"
#include "runtime/StringsBundle.h"
#include "selected/ZVCommonCocoaControlsBundle.h"
#include "selected/ZVFilesSizePresenterImpl.h"
#include "selected/ZVFilesSizeViewControllerLocalizable.h"

namespace {

using FooterTexts = ZVFilesSizeViewControllerLocalizable;

// The same answers from the bundle's own English table and, with no table at
// all, from the texts built into the code.
TEST(FooterTexts, CommonControlsTextsPickTheirFormByCountWithOrWithoutTheirTable) {
  const TempDir empty;
  // The second bundle points to an empty folder, so whatever it answers must come from the code.
  const StringsBundle bundles[] = {ZVCommonCocoaControlsBundle::shared(), StringsBundle(empty.qpath(), {"en"})};
  for (const StringsBundle& bundle : bundles) {
    SCOPED_TRACE(bundle.rootPath().toStdString());
    // Only 1 takes the singular; 0 counts as plural. These English labels leave the number out, so
    // 1234 gives just "Items".
    const std::tuple<int64_t, const char*, const char*> counts[] = {
        {0, "Items", "Issues"}, {1, "Item", "Issue"}, {2, "Items", "Issues"}, {1234, "Items", "Issues"}};
    for (const auto& [count, items, issues] : counts) {
      EXPECT_EQ(FooterTexts::itemsCountLabel(count, bundle), items) << count;
      EXPECT_EQ(FooterTexts::issuesCountLabel(count, bundle), issues) << count;
    }
    EXPECT_EQ(FooterTexts::taskLabel(3, bundle), "3 task");
    EXPECT_EQ(FooterTexts::selectedLabel(bundle), "selected");
    EXPECT_EQ(FooterTexts::fileLabel(bundle), "File");
  }
}

TEST(FooterTexts, ATranslationPlacesTheCountAndItsFormsByCount) {
  const TempDir folder;
  folder.makeDir("de.lproj");
  const std::string table = folder.file("de.lproj/FilesSizeViewControllerLocalizable.strings");
  FILE* file = fopen(table.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // The key ending in "#one" serves a count of 1 and the plain key the others, with "%d" replaced
  // by the count: 5 gives "5 Objekte". TaskCountKey has a plain form alone, and FileLabel is left
  // out on purpose.
  fputs(
      "\"ItemsCountLabel#one\" = \"Objekt\";\n\"ItemsCountLabel\" = \"%d Objekte\";\n"
      "\"TaskCountKey\" = \"Aufgaben: %d\";\n\"SelectedLabel\" = \"ausgew\xc3\xa4hlt\";\n",
      file);
  // Closing writes out the buffered text, so it has to come before the bundle reads the table.
  fclose(file);
  const StringsBundle german(folder.qpath(), {"de"});
  EXPECT_EQ(FooterTexts::itemsCountLabel(1, german), "Objekt");
  EXPECT_EQ(FooterTexts::itemsCountLabel(5, german), "5 Objekte");
  EXPECT_EQ(FooterTexts::taskLabel(3, german), "Aufgaben: 3");
  EXPECT_EQ(FooterTexts::selectedLabel(german), QString::fromUtf8("ausgew\xc3\xa4hlt"));
  EXPECT_EQ(FooterTexts::fileLabel(german), "File") << "a key the table lacks keeps its English text";
}

TEST(FooterTexts, ApplicationTableAndAFreshHalf) {
  EXPECT_EQ(FilesSizeViewControllerLocalizable::selectedLabel(), "selected");
  EXPECT_EQ(FilesSizeViewControllerLocalizable::itemsCountLabel(1), "Item");
  const ZVFilesSizePresenterImpl half;
  EXPECT_EQ(half.metrix(), "File");
  EXPECT_TRUE(half.valueAttributedString().text.isEmpty());
}

}  // namespace
