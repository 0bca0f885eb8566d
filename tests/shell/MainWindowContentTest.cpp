#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include "TempDir.h"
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
