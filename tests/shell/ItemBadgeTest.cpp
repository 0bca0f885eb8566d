/*
 * Checks the badge that describes an entry, with its name and size texts, and the arrow hint with
 * its description line. The size cases attach the root of a fixture's tree to an entry, or none,
 * and compare the static text function as well as the label after updateInfo, so that the two
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "ByteUnits.h"
#include "ScanTreeFixture.h"
#include "ShownToolTip.h"
#include "TempDir.h"
#include "appstyle/ArrowAnimationView.h"
#include "appstyle/StyledLineLabel.h"
#include "foundation/Geometrics.h"
#include "scan/TopLevelItem.h"
#include "shell/ArrowAnimationController.h"
#include "shell/VolumeGeneralInfoView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"

namespace {

std::shared_ptr<TopLevelItem> badgeEntry(const QString& path, int64_t size) {
  return std::make_shared<TopLevelItem>(path.toUtf8(), QStringLiteral("entry"), size, 0, 0);
}

TEST(VolumeGeneralInfoView, TheSizePlateNamesFreeSpaceOfAScannedVolumeAndTheTotalOfAnythingElse) {
  TreeFixture volumeTree;
  // The total comes first, then the free space. 12'500'000'000 bytes are expected as 12.5 GB, so
  // the units are decimal.
  volumeTree.volume(500 * GB, 12'500'000'000LL);
  TreeFixture folderTree;
  folderTree.root();
  TreeFixture unknownTree;
  // With both sizes below zero, the text has to name zero bytes twice instead of negative amounts.
  unknownTree.volume(-1, -7);

  struct Case {
    const char* name;
    int64_t entrySize;
    // Null leaves the entry without a scanned root, so the plate has only entrySize to go by.
    TreeFixture* scanned;
    QString text;
  };
  const Case cases[] = {
      {"a scanned volume", 0, &volumeTree, QStringLiteral("12.5 GB available of 500 GB")},
      {"a scanned folder", 3 * GB, &folderTree, QStringLiteral("Size: 3 GB")},
      {"no scan yet", 3 * GB, nullptr, QStringLiteral("Size: 3 GB")},
      {"a negative total", -42, nullptr,
       QStringLiteral("Size: ") + Geometrics::convertToStringFromFileSize(0)},
      {"a volume with negative sizes", 0, &unknownTree,
       QStringLiteral("%1 available of %1").arg(Geometrics::convertToStringFromFileSize(0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entry = badgeEntry(QStringLiteral("/"), c.entrySize);
    if (c.scanned) entry->setScannedRoot(ItemRef(c.scanned->tree, c.scanned->tree->root()));
    EXPECT_EQ(VolumeGeneralInfoView::sizeText(*entry), c.text);
    VolumeGeneralInfoView badge;
    badge.updateInfo(entry);
    EXPECT_EQ(badge.sizeLabel()->stringValue(), c.text);
  }
}

TEST(VolumeGeneralInfoView, ShowsAnEntryNamedWithMarkupCharactersLiterally) {
  TempDir dir;
  dir.makeDir("R&D <x>");
  // badgeEntry also passes the string "entry", yet the badge is expected to show the last part of
  // the path.
  auto entry = badgeEntry(QString::fromStdString(dir.file("R&D <x>")), 0);
  VolumeGeneralInfoView badge;
  badge.updateInfo(entry);
  EXPECT_EQ(badge.itemNameLabel()->stringValue(), QStringLiteral("R&D <x>"));
  // Qt may take a tool tip that looks like markup for rich text, so the check is on what would be
  // shown, not on the raw string.
  EXPECT_EQ(shownToolTip(badge.itemNameLabel()->toolTip()), QStringLiteral("R&D <x>"));
  EXPECT_EQ(badge.sizeContainer()->cornerRadius(), 12);
}

TEST(ArrowAnimationController, ShowsTheHintLineAndPassesEveryWriteOfAnimatedToTheArrows) {
  ArrowAnimationController hint;
  EXPECT_EQ(hint.descriptionLabel()->stringValue(), QStringLiteral("Select an item to review"));
  EXPECT_FALSE(hint.animated());

  hint.setAnimated(true);
  EXPECT_TRUE(hint.animationView()->animated());
  // The arrows were stopped behind the controller's back: writing the same
  // value again must reach them.
  hint.animationView()->setAnimated(false);
  hint.setAnimated(true);
  EXPECT_TRUE(hint.animationView()->animated());
  hint.animationView()->setAnimated(true);
  hint.setAnimated(false);
  EXPECT_FALSE(hint.animationView()->animated());

  hint.setDescription(QStringLiteral("Pick <b>one</b>"));
  // The tags are gone from the expected text: a description is read as markup, unlike the entry's
  // name in the test before.
  EXPECT_EQ(hint.descriptionLabel()->stringValue(), QStringLiteral("Pick one"));
}

}  // namespace
