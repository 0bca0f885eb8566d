/*
 * Checks which image QuickLook gives for a file: the scaled picture for an image, an icon for
 * other files and folders, and the no-file image for an item that can't be found. In these cases
 * imageWithPreviewOfFileAtUrl gives some image, while thumbnailOfFileAtUrl gives nothing for a
 * file that is no picture. The gzip test also swaps the process-wide Qt message handler to catch
 * SVG warnings, and so has to put the former one back.
 */
#include "uikit/QuickLook.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMessageLogContext>
#include <cstdlib>
#include <optional>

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
  // The limit is twice the requested size, here 100 by 100. A 400 by 200 image is scaled by a
  // quarter to 100 by 50, while 40 by 20 already fits and keeps its size.
  const Case cases[] = {
      {{400, 200}, {50, 50}, {100, 50}},  // scaled down, shape kept
      {{40, 20}, {50, 50}, {40, 20}},  // small images are not blown up
  };
  for (const Case& c : cases) {
    QString path = writePng(dir, "picture.png", c.imageSize);
    for (bool asIcon : {false, true}) {
      QImage preview = QuickLook::imageWithPreviewOfFileAtUrl(QUrl::fromLocalFile(path), c.requested, asIcon);
      ASSERT_FALSE(preview.isNull());
      EXPECT_EQ(preview.size(), c.expected);
      // The source has one solid colour, so its centre must keep that colour through any scaling.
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
    // The request for 16 by 16 is doubled here too, so the image to compare with is made at 32 by
    // 32.
    EXPECT_EQ(preview, QuickLook::noFileImage(QSize(32, 32)));
  }
}

namespace {

// A Qt message handler is a plain function that can't capture anything, so the warnings are
// collected outside the test.
QStringList svgWarnings;

void recordSvgWarnings(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category).startsWith("qt.svg")) svgWarnings << message;
}

// `text` gzipped into the file `name` of `dir`, by the gzip tool.
QString writeGzipped(const TempDir& dir, const std::string& name, const QByteArray& text) {
  const std::string plain = dir.file(name + ".plain");
  QFile file(QString::fromStdString(plain));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  // With -c gzip writes to standard output and leaves its input alone, so the result can have any
  // name, even one without an ending.
  const std::string command = "gzip -c '" + plain + "' > '" + dir.file(name) + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return QString::fromStdString(dir.file(name));
}

}  // namespace

// A compressed log or change log is no picture: it gets its icon, quietly,
// while a compressed drawing still shows as one.
TEST(QuickLook, GzipFilesThatAreNoDrawingsAreNotDecodedAsImages) {
  TempDir dir;
  const QString changelog = writeGzipped(dir, "changelog.Debian.gz", QByteArray("pkg (1.0) unstable\n").repeated(50));
  const QString blob = writeGzipped(dir, "blob", QByteArray("plain bytes\n").repeated(50));
  const QString drawing = writeGzipped(
      dir, "drawing.svgz",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\" "
      "fill=\"#0a641e\"/></svg>");
  svgWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(recordSvgWarnings);
  for (const QString& path : {changelog, blob}) {
    EXPECT_FALSE(QuickLook::thumbnailOfFileAtUrl(QUrl::fromLocalFile(path), QSize(64, 64)).has_value())
        << path.toStdString();
    EXPECT_FALSE(QuickLook::imageWithPreviewOfFileAtUrl(QUrl::fromLocalFile(path), QSize(32, 32), false).isNull())
        << "the icon stands in";
  }
  const std::optional<QImage> picture = QuickLook::thumbnailOfFileAtUrl(QUrl::fromLocalFile(drawing), QSize(64, 64));
  // The former handler returns before the ASSERT below, which leaves the test on failure and would
  // otherwise keep the recorder installed for later tests.
  qInstallMessageHandler(previous);
  EXPECT_EQ(svgWarnings, QStringList());
  ASSERT_TRUE(picture.has_value());
  // The fill #0a641e is 10, 100, 30 in decimal.
  EXPECT_EQ(picture->pixelColor(picture->width() / 2, picture->height() / 2), QColor(10, 100, 30));
}
