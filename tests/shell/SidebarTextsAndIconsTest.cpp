/*
 * Checks the sidebar's texts against the English strings table, and the icon chosen for a root
 * against the image resources. The text test compares the table loaded from the bundle with the
 * texts the code names. The icon tests go from a kind of volume to an image name, from that name
 * to its plain or active image, and last from a whole item to its icon. Icons are compared by
 * cacheKey, so a match means the same image data and not just one that looks alike.
 */
#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <optional>

#include "TempDir.h"
#include "runtime/StringsBundle.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"
#include "shell/SidebarRootIcons.h"
#include "shell/VolumesTableLocalizable.h"
#include "uikit/ResourceImages.h"

namespace {

TEST(SidebarTexts, TheTableHoldsEveryTextInEnglishWithThreeFullStopsInChooseFolder) {
  const std::optional<QHash<QString, QString>> table =
      StringsBundle::main().table(QString::fromLatin1(VolumesTableLocalizable::kTable), QStringLiteral("en"));
  // Must stop the test here: the loop below dereferences the optional.
  ASSERT_TRUE(table.has_value());
  // A key the table lacks compares as an empty string and fails; an extra key in the table goes
  // unnoticed.
  for (const auto& [key, english] : VolumesTableLocalizable::englishTexts()) {
    EXPECT_EQ(table->value(key), english) << key.toStdString();
  }
  // Three separate full stops: the single ellipsis character would fail here.
  EXPECT_EQ(VolumesTableLocalizable::chooseFolderTitle(), QStringLiteral("Choose Folder..."));
  EXPECT_EQ(VolumesTableLocalizable::favoriteFoldersSectionTitle(), QStringLiteral("Favorite folders"));
  EXPECT_EQ(VolumesTableLocalizable::chooseNewFolderToolTip(), QStringLiteral("Choose a new folder to scan"));
}

TEST(SidebarRootIcons, EachKindOfVolumeHasItsImageAndNothingElseHasOne) {
  const std::pair<RootIconKind, const char*> cases[] = {
      {RootIconKind::networkDisk, "networkDisk"},
      {RootIconKind::diskImage, "diskImg"},
      {RootIconKind::externalDisk, "extDisk"},
      {RootIconKind::opticalDisk, "optDisk"},
      {RootIconKind::hardDisk, "hardDisk"},
      {RootIconKind::folder, ""},
      {RootIconKind::desktopIconOfPath, ""},
      {RootIconKind::none, ""},
  };
  for (const auto& [kind, name] : cases) {
    EXPECT_EQ(SidebarRootIcons::volumeIconName(kind), QString::fromLatin1(name)) << name;
  }
}

TEST(SidebarRootIcons, EveryVolumeImageHasBothFormsAndAMissingActiveFormFallsBack) {
  for (const char* name : {"networkDisk", "diskImg", "extDisk", "optDisk", "hardDisk"}) {
    const QString plain = QString::fromLatin1(name);
    EXPECT_FALSE(ResourceImages::imageNamed(plain).isNull()) << name;
    EXPECT_FALSE(ResourceImages::imageNamed(plain + QLatin1String("_active")).isNull()) << name;
    // With the active flag set, "hardDisk" has to lead to the image "hardDisk_active".
    EXPECT_EQ(SidebarRootIcons::namedIcon(plain, true).cacheKey(),
              ResourceImages::imageNamed(plain + QLatin1String("_active")).cacheKey());
  }
  // "barberProgress" has no active form: the plain image stands in.
  EXPECT_EQ(SidebarRootIcons::namedIcon(QStringLiteral("barberProgress"), true).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("barberProgress")).cacheKey());
  // The fallback ends here: with neither form present the icon is null.
  EXPECT_TRUE(SidebarRootIcons::namedIcon(QStringLiteral("noSuchImage"), true).isNull());
}

TEST(SidebarRootIcons, EveryKindOfRootGetsAnIcon) {
  TempDir dir;
  SidebarRootIcons icons;
  // This volume has no device protocol set and gets the network image; the next one differs by its
  // protocol "USB" and gets the external disk's.
  VolumeItem share(dir.qpath().toUtf8(), QStringLiteral("share"), 100, 10, 5);
  EXPECT_EQ(icons.provideIconWithActive(share, true).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("networkDisk_active")).cacheKey());
  VolumeItem usb(dir.qpath().toUtf8(), QStringLiteral("stick"), 100, 10, 5);
  usb.setDADeviceProtocol(QStringLiteral("USB"));
  EXPECT_EQ(icons.provideIconWithActive(usb, false).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("extDisk")).cacheKey());
  FolderItem folder(dir.qpath().toUtf8(), QStringLiteral("folder"), 100, 10, 5);
  EXPECT_EQ(icons.provideIconWithActive(folder, false).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("other_folder")).cacheKey());
  FolderItem pictures(dir.qpath().toUtf8() + "/Pictures", QStringLiteral("Pictures"), 100, 10, 5);
  EXPECT_EQ(icons.provideIconWithActive(pictures, true).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("pictures_folder_active")).cacheKey());
  // Neither a volume nor a folder item, so its icon comes from the desktop. Comparing just whether
  // it is null lets the test hold where the icon theme has nothing for a folder.
  TopLevelItem other(dir.qpath().toUtf8(), QStringLiteral("other"), 100, 10, 5);
  EXPECT_EQ(icons.provideIconWithActive(other, false).isNull(),
            QAbstractFileIconProvider().icon(QFileInfo(dir.qpath())).isNull());
  TopLevelItem pathless(QByteArray(), QStringLiteral("none"), 0, 0, 0);
  EXPECT_TRUE(icons.provideIconWithActive(pathless, false).isNull());
}

}  // namespace
