/*
 * Checks that images resolve by name and that ImageExtensions tints and filters icons as expected.
 * ResourceImages looks names up in two separate catalogues, one behind packageImage and one behind
 * imageNamed. The tests compare cacheKey to see whether the same image came back, and read single
 * pixels where the drawing itself matters.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

#include "uikit/ImageExtensions.h"
#include "uikit/ResourceImages.h"

namespace {

TEST(ResourceImages, EveryImageTheToolkitAndTheBackgroundsNameResolves) {
  for (const char* name : {"window_btn_red", "window_btn_red_select", "window_btn_yellow", "window_btn_yellow_select",
                           "window_btn_green", "window_btn_green_select", "window_btn_green_select-1",
                           "window_btn_green_select-2", "window_btn_0"}) {
    const QIcon image = ResourceImages::packageImage(QString::fromLatin1(name));
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_EQ(ImageExtensions::size(image), QSizeF(14, 14)) << name;
  }
  for (const char* name : {"popup_fill", "pp_fill", "mainWindowBackground", "reviewAndRemoveBakground"}) {
    QImage canvas(64, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    EXPECT_TRUE(ResourceImages::drawImageNamed(painter, QString::fromLatin1(name), QRectF(0, 0, 64, 32))) << name;
    painter.end();
    // The canvas began transparent, so an opaque pixel in the last column and row shows that the
    // image reached the far corner.
    EXPECT_EQ(canvas.pixelColor(63, 31).alpha(), 255) << name << " fills the whole rectangle";
  }
}

TEST(ResourceImages, ANameLoadsOnceAndAMissingNameGivesNothing) {
  // Loading the image a second time would give a pixmap with another key.
  EXPECT_EQ(ResourceImages::imageNamed(QStringLiteral("testButton")).cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("testButton")).cacheKey());
  EXPECT_TRUE(ResourceImages::imageNamed(QStringLiteral("no_such_image")).isNull());
  EXPECT_TRUE(ResourceImages::packageImage(QStringLiteral("testButton")).isNull()) << "the two catalogues are apart";
  QPainter painter;
  EXPECT_FALSE(ResourceImages::drawImageNamed(painter, QStringLiteral("no_such_image"), QRectF(0, 0, 4, 4)));
}

TEST(ImageExtensions, OnlyTemplateImagesAreTinted) {
  const QIcon plain = ResourceImages::imageNamed(QStringLiteral("testButton"));
  EXPECT_FALSE(plain.isMask());
  EXPECT_EQ(ImageExtensions::tinted(plain, Qt::red).cacheKey(), plain.cacheKey()) << "the same image back";

  const QIcon mask = ResourceImages::imageNamed(QStringLiteral("testIconTemplate"));
  ASSERT_TRUE(mask.isMask());
  const QIcon tinted = ImageExtensions::tinted(mask, Qt::red);
  EXPECT_NE(tinted.cacheKey(), mask.cacheKey());
  EXPECT_FALSE(tinted.isMask());
  EXPECT_EQ(ImageExtensions::size(tinted), ImageExtensions::size(mask));
  // At a device pixel ratio of 1 the pixel coordinates below equal the icon's own units, so (10,
  // 6) is the middle of 20 by 12.
  const QImage pixels = tinted.pixmap(QSize(20, 12), 1.0).toImage();
  EXPECT_EQ(pixels.pixelColor(10, 6), QColor(Qt::red)) << "opaque pixels take the colour";
  const QImage original = mask.pixmap(QSize(20, 12), 1.0).toImage();
  // The corner has to be partly see-through in the mask, or equal alpha values below would prove
  // nothing about keeping it.
  EXPECT_LT(original.pixelColor(0, 0).alpha(), 255);
  EXPECT_EQ(pixels.pixelColor(0, 0).alpha(), original.pixelColor(0, 0).alpha()) << "the rounded corner keeps its alpha";
}

TEST(ImageExtensions, KeepsOnlyTheBitmapsOfOnePixelSize) {
  QIcon image;
  for (int side : {16, 32, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::blue);
    // The ratios are 1, 2 and 4, so all three bitmaps measure 16 by 16 in logical units and differ
    // only in pixels. withRepresentations must go by the pixel size to tell them apart.
    pixmap.setDevicePixelRatio(side / 16.0);
    image.addPixmap(pixmap);
  }
  EXPECT_EQ(image.availableSizes().size(), 3);
  const QIcon only = ImageExtensions::withRepresentations(image, 32, 32);
  EXPECT_EQ(only.availableSizes(), QList<QSize>{QSize(32, 32)});
  // When no bitmap matches, the icon comes back whole rather than empty.
  EXPECT_EQ(ImageExtensions::withRepresentations(image, 48, 48).cacheKey(), image.cacheKey()) << "none of that size";
}

}  // namespace
