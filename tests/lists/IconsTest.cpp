/*
 * Checks which picture stands for a folder or file: images chosen by folder path, a cache with one
 * icon per path, and theme icons chosen by file name. Icons are compared by cacheKey, which copies
 * of one icon share, so a match means the same picture from the same source and not merely a
 * similar one. The cache test counts how often its maker function runs, which tells a remembered
 * answer from a new one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <filesystem>

#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "lists/FolderIconsManager.h"
#include "lists/ReusableIconsStorage.h"
#include "lists/WorkspaceIcons.h"
#include "uikit/ResourceImages.h"

namespace {

// Relies on ResourceImages giving the same image for a name each time; loading it afresh would
// change the key.
qint64 imageKey(const char* name) { return ResourceImages::imageNamed(QString::fromLatin1(name)).cacheKey(); }

class FolderIconsManagerTest : public ::testing::Test {
 protected:
  FolderIconsManagerTest() {
    dir_.makeDir("home");
    // A second way to the home folder, to check that links are resolved before paths are compared.
    std::filesystem::create_directory_symlink(dir_.file("home"), dir_.file("link"));
    FolderIconsManager::setHomeDirectoryProvider([this] { return dir_.qpath() + QStringLiteral("/home"); });
  }
  // The provider is static and captures this fixture, so it must be removed before dir_ goes away.
  ~FolderIconsManagerTest() override { FolderIconsManager::setHomeDirectoryProvider(nullptr); }

  TempDir dir_;
};

TEST_F(FolderIconsManagerTest, WellKnownNamesAnywhereAndTheHomeFolderGetOurImages) {
  struct Case {
    QString path;
    const char* image;
  };
  // Case matters: "Pictures" has an image of its own, "pictures" has not. A trailing slash is
  // ignored, and Movies and Videos share one image. The folder that holds the home folder is an
  // ordinary one.
  const Case cases[] = {
      {QStringLiteral("/data/Pictures"), "pictures_folder"},
      {QStringLiteral("/data/pictures"), "other_folder"},
      {QStringLiteral("/data/Movies"), "movies_folder"},
      {QStringLiteral("/data/Videos"), "movies_folder"},
      {QStringLiteral("/Applications"), "applications_folder"},
      {QStringLiteral("/x/Downloads/"), "downloads_folder"},
      {dir_.qpath() + QStringLiteral("/home"), "home_folder"},
      {dir_.qpath() + QStringLiteral("/link"), "home_folder"},
      {dir_.qpath(), "other_folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderIconsManager::imageNameForPath(c.path), QString::fromLatin1(c.image)) << c.path.toStdString();
    EXPECT_EQ(FolderIconsManager::getIconForPath(c.path).cacheKey(), imageKey(c.image)) << c.path.toStdString();
  }
}

TEST_F(FolderIconsManagerTest, OnlyNamedFoldersHaveAnActiveVariant) {
  EXPECT_EQ(FolderIconsManager::getIconForPath(QStringLiteral("/data/Music"), true).cacheKey(),
            imageKey("music_folder_active"));
  EXPECT_EQ(FolderIconsManager::getIconForPath(dir_.qpath() + QStringLiteral("/link"), true).cacheKey(),
            imageKey("home_folder_active"));
  // An ordinary folder has no active image, so asking for one gives the same image as before.
  EXPECT_EQ(FolderIconsManager::getIconForPath(QStringLiteral("/data/misc"), true).cacheKey(),
            imageKey("other_folder"));
}

TEST(ReusableIconsStorage, KeepsOneIconPerPathAndEmptiesItselfWhenFull) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  std::vector<FileSystemItem*> items;
  // One item more than the cache can hold, so that the last one can overflow it.
  for (int index = 0; index < ReusableIconsStorage::kCapacity + 1; ++index) {
    items.push_back(tree.file(root, QStringLiteral("f%1").arg(index).toStdString(), 1));
  }
  FileSystemItem* iconless = tree.file(root, "iconless", 1);
  int made = 0;
  // One item is given a null icon on purpose; the count shows whether that answer is stored like
  // the others.
  ReusableIconsStorage storage([&](const FileSystemItem& item) {
    ++made;
    return &item == iconless ? QIcon() : WorkspaceIcons::folderIcon();
  });

  // Without an icon is remembered too.
  EXPECT_TRUE(storage.icon(*iconless).isNull());
  EXPECT_TRUE(storage.icon(*iconless).isNull());
  EXPECT_EQ(made, 1);

  // The iconless item already takes one place, so these items fill the cache exactly without
  // emptying it.
  for (int index = 0; index < ReusableIconsStorage::kCapacity - 1; ++index) storage.icon(*items[index]);
  EXPECT_EQ(storage.count(), ReusableIconsStorage::kCapacity);
  storage.icon(*items[0]);
  EXPECT_EQ(made, ReusableIconsStorage::kCapacity) << "a known path is answered from the cache";

  // The 202nd path empties the cache, which then holds that one path.
  storage.icon(*items[ReusableIconsStorage::kCapacity]);
  EXPECT_EQ(storage.count(), 1);
  // Asked for again without a call to the maker: the path that caused the emptying was itself
  // stored afterwards.
  storage.icon(*items[ReusableIconsStorage::kCapacity]);
  EXPECT_EQ(made, ReusableIconsStorage::kCapacity + 1);
}

TEST(WorkspaceIcons, AFilesIconComesFromItsNameNeverItsContent) {
  TempDir dir;
  // A PNG signature inside a ".txt" file, text inside a ".png" file.
  dir.writeFile("looks.txt");
  {
    // Writes the raw signature over the file. The inner block closes it, so the bytes are on disk
    // before an icon is asked for.
    QFile file(dir.qpath() + QStringLiteral("/looks.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n", 8);
  }
  dir.writeFile("picture.png", 20, 'a');
  dir.makeDir("Pictures");
  EXPECT_EQ(WorkspaceIcons::iconForFile(dir.qpath() + QStringLiteral("/looks.txt")).cacheKey(),
            WorkspaceIcons::iconForFileType(QStringLiteral("txt")).cacheKey());
  EXPECT_EQ(WorkspaceIcons::iconForFile(dir.qpath() + QStringLiteral("/picture.png")).cacheKey(),
            WorkspaceIcons::iconForFileName(QStringLiteral("other.png")).cacheKey());
  // A folder gets the plain folder icon here even when it is called "Pictures"; the special images
  // belong to FolderIconsManager.
  EXPECT_EQ(WorkspaceIcons::iconForFile(dir.qpath() + QStringLiteral("/Pictures")).cacheKey(),
            WorkspaceIcons::folderIcon().cacheKey());
  EXPECT_FALSE(WorkspaceIcons::iconForFileType(QString()).isNull());
  // Names of one type share one icon.
  EXPECT_EQ(WorkspaceIcons::iconForFileName(QStringLiteral("a.jpg")).cacheKey(),
            WorkspaceIcons::iconForFileName(QStringLiteral("b.jpeg")).cacheKey());
}

TEST(WorkspaceIcons, UsesAThemeEvenWhenTheDesktopNamesNone) {
  WorkspaceIcons::ensureIconTheme();
  EXPECT_FALSE(QIcon::themeName().isEmpty());
  // "hicolor" is the common fallback theme. Ending up with it would mean that no real theme had
  // been picked.
  EXPECT_NE(QIcon::themeName(), QStringLiteral("hicolor"));
}

}  // namespace
