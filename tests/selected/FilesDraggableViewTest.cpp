/*
 * Checks which drags and drops a view takes and which folders it hands to its delegate. Events are
 * built by hand and sent straight to the view, so no real drag is needed. A drop is answered
 * first, and the delegate hears of it later from the event loop, which is why the tests run the
 * loop before they look at the recorded calls.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>

#include "EventLoop.h"
#include "TempDir.h"
#include "selected/FilesDraggableView.h"
#include "selected/FilesDraggableViewDelegate.h"

namespace {

struct RecordingFolderDelegate : FilesDraggableViewDelegate {
  void filesDraggableView(FilesDraggableView&, const QList<QUrl>& folders) override { calls.push_back(folders); }
  std::vector<QList<QUrl>> calls;
};

QUrl folderDropUrl(const TempDir& dir, const char* relative) {
  return QUrl::fromLocalFile(QString::fromStdString(dir.file(relative)));
}

// Delivered as the drag manager delivers it to the view under the pointer.
bool deliverFolderDrop(FilesDraggableView& view, const QMimeData& data) {
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Starts as ignored, so an accepted event afterwards can only be the view's doing.
  drop.ignore();
  // QObject declares event() public while widgets declare it protected. The call is virtual, so
  // the view's own handling still runs.
  static_cast<QObject&>(view).event(&drop);
  // Both copy and move are offered. Reporting a move could lead the drag's source to delete the
  // originals.
  EXPECT_TRUE(!drop.isAccepted() || drop.dropAction() == Qt::CopyAction) << "a drop is never taken as a move";
  return drop.isAccepted();
}

TEST(FilesDraggableView, PassesTheDroppedFoldersInOrderOnceTheDropHasReturned) {
  TempDir dir;
  dir.makeDir("b");
  dir.makeDir("a");
  dir.makeDir("Tool.app");
  dir.makeDir("Library.bundle");
  dir.writeFile("file.txt", 10);
  // A plain file with a package's name: the name alone must not make it pass for a folder.
  dir.writeFile("notes.app", 10);
  struct Case {
    const char* name;
    QList<QUrl> dropped;
    QList<QUrl> passed;
  };
  const QUrl web(QStringLiteral("https://example.invalid/a"));
  // Files, missing paths and web addresses are dropped from the list, while the rest keep the
  // order of the drop: b, file.txt, a gives b, a. With files only, the drop is still accepted and
  // the delegate is called with an empty list.
  const Case cases[] = {
      {"two folders and a file",
       {folderDropUrl(dir, "b"), folderDropUrl(dir, "file.txt"), folderDropUrl(dir, "a")},
       {folderDropUrl(dir, "b"), folderDropUrl(dir, "a")}},
      {"files only", {folderDropUrl(dir, "file.txt"), folderDropUrl(dir, "notes.app")}, {}},
      {"folders named like packages, which are folders to scan here",
       {folderDropUrl(dir, "Tool.app"), folderDropUrl(dir, "Library.bundle")},
       {folderDropUrl(dir, "Tool.app"), folderDropUrl(dir, "Library.bundle")}},
      {"missing paths and other addresses", {folderDropUrl(dir, "gone"), web, folderDropUrl(dir, "a")}, {folderDropUrl(dir, "a")}},
  };
  for (const Case& c : cases) {
    FilesDraggableView view;
    auto delegate = std::make_shared<RecordingFolderDelegate>();
    view.setDelegate(delegate);
    QMimeData data;
    data.setUrls(c.dropped);
    EXPECT_TRUE(deliverFolderDrop(view, data)) << c.name;
    EXPECT_TRUE(delegate->calls.empty()) << c.name << ": not while the drop is being answered";
    ASSERT_TRUE(processEventsUntil([&] { return !delegate->calls.empty(); })) << c.name;
    EXPECT_EQ(delegate->calls.front(), c.passed) << c.name;
  }
}

TEST(FilesDraggableView, RefusesAnAddressListThatIsNotOneAndAcceptsWithoutADelegate) {
  TempDir dir;
  dir.makeDir("a");
  FilesDraggableView view;
  auto delegate = std::make_shared<RecordingFolderDelegate>();
  view.setDelegate(delegate);
  struct Case {
    const char* name;
    const char* format;
    QByteArray data;
  };
  const QByteArray folder = folderDropUrl(dir, "a").toEncoded();
  // One bad line spoils the whole list: in the second case the valid folder before it does not
  // save the drop. In the first case the address itself is good but comes as plain text.
  const Case refused[] = {
      {"no address list", "text/plain", folder},
      {"a line that is no address", "text/uri-list", folder + "\r\nnot an address\r\n"},
      {"a relative address", "text/uri-list", "a/b\r\n"},
  };
  for (const Case& c : refused) {
    QMimeData data;
    data.setData(QString::fromLatin1(c.format), c.data);
    EXPECT_FALSE(deliverFolderDrop(view, data)) << c.name;
  }
  // Lines that start with "#" are comments in a text/uri-list, so they must not count as bad
  // addresses.
  QMimeData commented;
  commented.setData(QStringLiteral("text/uri-list"), "# dragged from a file manager\r\n" + folder + "\r\n");
  EXPECT_TRUE(deliverFolderDrop(view, commented));
  ASSERT_TRUE(processEventsUntil([&] { return !delegate->calls.empty(); }));
  // Exactly one call is expected. Had a refused drop queued a call, it would show up here, since
  // it would have been queued before this one.
  EXPECT_EQ(delegate->calls, (std::vector<QList<QUrl>>{{folderDropUrl(dir, "a")}}))
      << "only the good drop reached the delegate";

  // Whether a drop is accepted depends on its data and not on someone listening.
  FilesDraggableView alone;
  EXPECT_TRUE(deliverFolderDrop(alone, commented));
}

TEST(FilesDraggableView, AnswersEveryDragOfAddressesWithACopy) {
  FilesDraggableView view;
  QMimeData files;
  // Entering with file addresses is enough to be accepted; which of them are folders is settled at
  // the drop.
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/nowhere/file.txt"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  static_cast<QObject&>(view).event(&enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

  QMimeData text;
  // Text that looks like a path is still no address list.
  text.setText(QStringLiteral("/a"));
  QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  other.ignore();
  static_cast<QObject&>(view).event(&other);
  EXPECT_FALSE(other.isAccepted());
}

TEST(FilesDraggableView, KeepsTheBytesOfANameThatIsNotUtf8) {
  TempDir dir;
  // The byte E9 on its own is not valid UTF-8, so a trip through QString would lose it. The URL is
  // therefore built from the raw bytes, percent-encoded as "caf%E9" with the slashes kept, and
  // localPath must give back the very same bytes.
  dir.makeDir("caf\xe9");
  const QByteArray path = QByteArray::fromStdString(dir.file("caf\xe9"));
  const QUrl url = QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
  EXPECT_EQ(FilesDraggableView::localPath(url), path);
  EXPECT_EQ(FilesDraggableView::droppedFolders({url}), QList<QUrl>{url});
  EXPECT_EQ(FilesDraggableView::localPath(QUrl(QStringLiteral("https://example.invalid/a"))), std::nullopt);
}

}  // namespace
