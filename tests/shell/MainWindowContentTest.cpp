#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>

#include "TempDir.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/PMProgressIndicator.h"
#include "shell/MainWindowContent.h"

namespace {

QUrl local(const TempDir& dir, const char* relative) {
  return QUrl::fromLocalFile(QString::fromStdString(dir.file(relative)));
}

TEST(MainWindowContent, DroppedFoldersReachTheHandlerInOrderAndOtherItemsAreLeftOut) {
  TempDir dir;
  dir.makeDir("b");
  dir.makeDir("a");
  dir.writeFile("file.txt", 10);
  MainWindowContent content;
  QList<QUrl> received;
  content.setFolderDropHandler([&](const QList<QUrl>& folders) { received = folders; });

  QMimeData data;
  data.setUrls({local(dir, "b"), local(dir, "file.txt"), QUrl(QStringLiteral("https://example.invalid/x")),
                local(dir, "gone"), local(dir, "a")});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Delivered as the drag manager would deliver it to the drop target.
  static_cast<QObject&>(content).event(&drop);
  EXPECT_EQ(received, (QList<QUrl>{local(dir, "b"), local(dir, "a")}));
  EXPECT_TRUE(drop.isAccepted());

  received.clear();
  QMimeData filesOnly;
  filesOnly.setUrls({local(dir, "file.txt")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &filesOnly, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  static_cast<QObject&>(content).event(&enter);
  EXPECT_FALSE(enter.isAccepted()) << "nothing to scan in a drag of files";
}

}  // namespace

TEST(MainWindowContent, TheScanBarAtRestIsADarkTrackAndFillsInTheDesignsColours) {
  MainWindowContent content;
  content.resize(1100, 680);
  PMProgressIndicator* bar = content.progress();
  bar->setDrawDockProgress(false);
  const auto sampleBar = [&] {
    // Over the window's dark background, as on screen.
    QImage image(content.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(nsColor(FigmaColor::vsl_fill_layer0));
    content.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(bar->mapTo(&content, QPoint(bar->width() / 4, bar->height() / 2)));
  };
  bar->setDoubleValue(0);
  const QColor rest = sampleBar();
  EXPECT_LT(rest.lightnessF(), 0.25) << "an empty dark track, not a white one: " << rest.name().toStdString();

  bar->setDoubleValue(1000);
  const QColor full = sampleBar();
  EXPECT_NE(full, rest);
  // The design's muted blue-grey, not the style's bright highlight.
  EXPECT_LT(full.lightnessF(), 0.35) << full.name().toStdString();
  EXPECT_GT(full.blue(), full.red()) << full.name().toStdString();
}
