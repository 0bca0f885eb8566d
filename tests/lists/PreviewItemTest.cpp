/*
 * Covers the rules that decide how an item is previewed. ZVPreviewItem answers questions about
 * tree items: icon or quick look, directory or document, which name, size and picture.
 * FilePreviewItem wraps a plain URL and decides whether to hand it out and which title to show.
 * Both sets of rules are mostly checked through tables or small trees built for the test.
 */
#include <gtest/gtest.h>

#include "ScanTreeFixture.h"
#include "lists/FilePreviewItem.h"
#include "lists/WorkspaceIcons.h"
#include "lists/ZVPreviewItem.h"

namespace {

TEST(ZVPreviewItem, PreviewTypeComparesExtensionsExactlyAndCloudComesFirst) {
  struct Case {
    const char* name;
    bool cloud;
    PreviewType type;
  };
  // The match is case-sensitive, so a.zip gets an icon but a.ZIP gets quick look, and a bare "zip"
  // has no extension to match. The cloud flag overrides the name: a.txt changes from quickLook to
  // typeIcon once it is set.
  const Case cases[] = {
      {"a.zip", false, PreviewType::typeIcon},
      {"a.vdi", false, PreviewType::typeIcon},
      {"a.ZIP", false, PreviewType::quickLook},
      {"a.Zip", false, PreviewType::quickLook},
      {"a.txt", false, PreviewType::quickLook},
      {"zip", false, PreviewType::quickLook},
      {"a.txt", true, PreviewType::typeIcon},
      {"b.zip", true, PreviewType::typeIcon},
  };
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  for (const Case& c : cases) {
    auto* item = FileSystemItem::initWithPathSize(tree.arena, c.name, root, 1, 0, false, c.cloud);
    EXPECT_EQ(ZVPreviewItem::previewType(*item), c.type) << c.name << " cloud " << c.cloud;
  }
  // Raw value 2 converts to typeIcon, while 3 and -1 give an empty optional rather than an
  // enumerator that does not exist.
  EXPECT_EQ(previewTypeFromRawValue(2), PreviewType::typeIcon);
  EXPECT_FALSE(previewTypeFromRawValue(3).has_value());
  EXPECT_FALSE(previewTypeFromRawValue(-1).has_value());
}

TEST(ZVPreviewItem, PackagesAreDocumentsWithTheirWholeSize) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  FolderSystemItem* app = tree.package(root, "Tool.app");
  tree.file(app, "binary", 300);  // the package is one leaf: its size is what the tree says
  FolderSystemItem* folder = tree.folder(root, "docs");
  tree.file(folder, "a.txt", 40);
  // Runs after the last file is added and before any size is read.
  TreeFixture::finish(root);
  EXPECT_FALSE(ZVPreviewItem::isDirectory(*app));
  EXPECT_EQ(ZVPreviewItem::itemSize(*app), app->gettotalsize());
  EXPECT_TRUE(ZVPreviewItem::isDirectory(*folder));
  // The URL is built from the full path, whereas the display name is only the last part.
  EXPECT_EQ(ZVPreviewItem::previewItemURL(*folder), QUrl::fromLocalFile("/scan/docs"));
  EXPECT_EQ(ZVPreviewItem::displayName(*folder), QStringLiteral("docs"));
}

TEST(ZVPreviewItem, ACloudItemIsNamedPlainlyAndPicturedByItsType) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  auto* cloud = FileSystemItem::initWithPathSize(tree.arena, "archive.zip", root, 1, 0, false, true);
  EXPECT_EQ(ZVPreviewItem::displayNameAccordingToStorageType(*cloud), QStringLiteral("archive.zip"));
  // Qt's image classes have no equality operator, so equal cache keys show that both calls return
  // the same shared icon. The type passed is the extension without its dot.
  EXPECT_EQ(ZVPreviewItem::getFileIconAccordingToStorageType(*cloud).cacheKey(),
            WorkspaceIcons::iconForFileType(QStringLiteral("zip")).cacheKey());
  // A name that is not UTF-8 still gives a name and an icon.
  FileSystemItem* raw = tree.file(root, "caf\xe9.txt", 1);
  // In UTF-8, 0xE9 opens a three-byte sequence, but a dot follows it here, so decoding fails. Only
  // a non-empty name is required, not a particular replacement text.
  EXPECT_FALSE(ZVPreviewItem::displayName(*raw).isEmpty());
  EXPECT_FALSE(ZVPreviewItem::getFileIconAccordingToStorageType(*raw).isNull());
}

TEST(FilePreviewItem, UnsupportedTypesAndUnloadableItemsGiveNoAddress) {
  struct Case {
    const char* path;
    bool load;
    std::optional<QString> title;
    bool hasUrl;
    QString shownTitle;
  };
  const QString m2ts = QStringLiteral("Preview for m2ts file format is not supported");
  // For m2ts the message wins even over a given title such as "mine", but the upper-case M2TS is
  // not matched and keeps its URL and file name. With load false the URL is withheld while the
  // title still falls back to the file name.
  const Case cases[] = {
      {"/v/clip.m2ts", true, std::nullopt, false, m2ts},
      {"/v/clip.m2ts", true, QStringLiteral("mine"), false, m2ts},
      {"/v/clip.M2TS", true, std::nullopt, true, QStringLiteral("clip.M2TS")},
      {"/v/a.txt", false, std::nullopt, false, QStringLiteral("a.txt")},
      {"/v/a.txt", true, QStringLiteral("Title"), true, QStringLiteral("Title")},
  };
  for (const Case& c : cases) {
    const QUrl url = QUrl::fromLocalFile(QString::fromLatin1(c.path));
    const FilePreviewItem item(url, c.load, c.title);
    EXPECT_EQ(item.previewItemURL().has_value(), c.hasUrl) << c.path;
    // Dereferencing an empty optional is undefined, so the URL is compared only where one is
    // expected.
    if (c.hasUrl) {
      EXPECT_EQ(*item.previewItemURL(), url);
    }
    EXPECT_EQ(item.previewItemTitle(), c.shownTitle) << c.path;
    // url() returns the original address even when previewItemURL() gives none.
    EXPECT_EQ(item.url(), url);
  }
}

}  // namespace
