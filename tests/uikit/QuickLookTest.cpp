#include "uikit/QuickLook.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QString writePng(const TempDir& dir, const std::string& name, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30));
  QString path = QString::fromStdString(dir.file(name));
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

}  // namespace

TEST(QuickLook, ImageFileIsScaledToFitTwiceTheSize) {
  TempDir dir;
  struct Case {
    QSize imageSize;
    QSize requested;
    QSize expected;
  };
  const Case cases[] = {
      {{400, 200}, {50, 50}, {100, 50}},  // scaled down, shape kept
      {{40, 20}, {50, 50}, {40, 20}},     // small images are not blown up
  };
  for (const Case& c : cases) {
    QString path = writePng(dir, "picture.png", c.imageSize);
    for (bool asIcon : {false, true}) {
      QImage preview = QuickLook::imageWithPreviewOfFileAtUrl(QUrl::fromLocalFile(path), c.requested, asIcon);
      ASSERT_FALSE(preview.isNull());
      EXPECT_EQ(preview.size(), c.expected);
      EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(10, 200, 30));
    }
  }
}

TEST(QuickLook, OtherFilesAndFoldersShowAnIcon) {
  TempDir dir;
  dir.writeFile("notes.txt", 20);
  dir.writeFile("not-really.png", 20);
  dir.makeDir("folder");
  for (const char* name : {"notes.txt", "not-really.png", "folder"}) {
    SCOPED_TRACE(name);
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(dir.file(name)));
    QImage preview = QuickLook::imageWithPreviewOfFileAtUrl(url, QSize(32, 32), true);
    ASSERT_FALSE(preview.isNull());
    EXPECT_LE(preview.width(), 64);
    EXPECT_LE(preview.height(), 64);
  }
}

TEST(QuickLook, MissingItemGivesTheNoFileImage) {
  TempDir dir;
  const QUrl urls[] = {QUrl::fromLocalFile(QString::fromStdString(dir.file("gone.png"))),
                       QUrl("https://example.org/picture.png")};
  for (const QUrl& url : urls) {
    SCOPED_TRACE(url.toString().toStdString());
    QImage preview = QuickLook::imageWithPreviewOfFileAtUrl(url, QSize(16, 16), false);
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview, QuickLook::noFileImage(QSize(32, 32)));
  }
}
