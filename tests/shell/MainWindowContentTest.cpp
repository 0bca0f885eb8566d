/*
 * Checks two things about the window's content widget: what it does with dropped files and how its
 * scan bar looks. The drop test hands the widget a hand-made drop event and waits until a
 * recording delegate has received the folders. The bar test renders the widget into an image
 * without showing it and compares the colour of one pixel of the bar at two progress values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>

#include "EventLoop.h"
#include "TempDir.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/PMProgressIndicator.h"
#include "selected/FilesDraggableViewDelegate.h"
#include "shell/MainWindowContent.h"

namespace {

QUrl local(const TempDir& dir, const char* relative) {
  return QUrl::fromLocalFile(QString::fromStdString(dir.file(relative)));
}

struct RecordingWindowDropDelegate : FilesDraggableViewDelegate {
  void filesDraggableView(FilesDraggableView&, const QList<QUrl>& folders) override { received = folders; }
  QList<QUrl> received;
};

TEST(MainWindowContent, FoldersDroppedOnTheWindowReachItsDelegateInOrder) {
  TempDir dir;
  dir.makeDir("b");
  dir.makeDir("a");
  dir.writeFile("file.txt", 10);
  MainWindowContent content;
  auto delegate = std::make_shared<RecordingWindowDropDelegate>();
  content.setDelegate(delegate);

  QMimeData data;
  // The plain file between the two folders must be filtered out, and b must stay ahead of a: the
  // order of the drop counts, not the alphabet.
  data.setUrls({local(dir, "b"), local(dir, "file.txt"), local(dir, "a")});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Starts the event as not accepted, so that an accepted event afterwards is the content's own
  // doing.
  drop.ignore();
  // Delivered as the drag manager would deliver it to the drop target.
  static_cast<QObject&>(content).event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "never a move: the source might delete what it sees moved";
  // The delegate may be called only after event() has returned, so the event loop runs until the
  // folders arrive.
  ASSERT_TRUE(processEventsUntil([&] { return !delegate->received.isEmpty(); }));
  EXPECT_EQ(delegate->received, (QList<QUrl>{local(dir, "b"), local(dir, "a")}));
}

}  // namespace

TEST(MainWindowContent, TheScanBarAtRestIsADarkTrackAndFillsInTheDesignsColours) {
  MainWindowContent content;
  content.resize(1100, 680);
  PMProgressIndicator* bar = content.progress();
  bar->setDrawDockProgress(false);
  // Shown as a walk shows it; no walk runs, so it is hidden at first.
  EXPECT_TRUE(bar->isHidden());
  bar->setHidden(false);
  const auto sampleBar = [&] {
    // Over the window's dark background, as on screen.
    QImage image(content.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and DrawChildren alone leaves out the content's own
    // background, so the fill supplies what lies behind the bar.
    image.fill(nsColor(FigmaColor::vsl_fill_layer0));
    content.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The bar's place is read after render(), which lays out a widget that has not been shown. The
    // point lies a quarter of the way along, at mid-height, clear of the bar's ends.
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
