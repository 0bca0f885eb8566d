#include "selected/FilesDraggableView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include "files/FileStatus.h"
#include "foundation/PathListCodec.h"
#include "runtime/MainThread.h"
#include "runtime/PathBytes.h"
#include "scan/TWalker.h"
#include "selected/FilesDraggableViewDelegate.h"

namespace {

const QString kUriListType = QStringLiteral("text/uri-list");

}  // namespace

FilesDraggableView::FilesDraggableView(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

std::optional<QList<QUrl>> FilesDraggableView::droppedUrls(const QMimeData& data) {
  if (!data.hasFormat(kUriListType)) return std::nullopt;
  QList<QUrl> urls;
  // Lines end in CR LF; lines starting with '#' are comments.
  for (QByteArray line : data.data(kUriListType).split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    QUrl url(QString::fromLatin1(line), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    urls << url;
  }
  return urls;
}

std::optional<QByteArray> FilesDraggableView::localPath(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  // Decoded from the encoded form so that a name's bytes stay as they are,
  // UTF-8 or not.
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!path.startsWith('/') || path.contains('\0')) return std::nullopt;
  return path;
}

QList<QUrl> FilesDraggableView::droppedFolders(const QList<QUrl>& urls) {
  QList<QUrl> folders;
  for (const QUrl& url : urls) {
    const std::optional<QByteArray> path = localPath(url);
    if (!path || !FileStatus::isFolder(*path)) continue;
    const QByteArray name = PathBytes::lastComponent(*path);
    if (TWalker::isPackageName(std::string_view(name.constData(), size_t(name.size())))) continue;
    folders << url;
  }
  return folders;
}

// A drag that began in this application (a sector, a row, an item of the
// Selected list) is never a folder brought in to scan: only the Selected
// list takes such drops, in areas of its own. Qt names the source of a drag
// of this process; the application's own types mark its drags besides.
bool FilesDraggableView::startedInThisApplication(const QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  return event.source() != nullptr ||
         (data && (data->hasFormat(QString::fromLatin1(PathListCodec::kDataType)) ||
                   data->hasFormat(QString::fromLatin1(PathListCodec::kCollectedDataType))));
}

void FilesDraggableView::dragEnterEvent(QDragEnterEvent* event) {
  if (startedInThisApplication(*event) || !event->mimeData()->hasFormat(kUriListType)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FilesDraggableView::dragMoveEvent(QDragMoveEvent* event) {
  if (startedInThisApplication(*event)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FilesDraggableView::dropEvent(QDropEvent* event) {
  const std::optional<QList<QUrl>> urls = droppedUrls(*event->mimeData());
  if (!urls || startedInThisApplication(*event)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (delegate_.expired()) return;
  // The delegate starts a scan, which may ask the user first: it runs once
  // the drop has returned to the dragging application.
  MainThread::dispatchAsync([view = QPointer<FilesDraggableView>(this), delegate = delegate_,
                             folders = droppedFolders(*urls)] {
    const auto receiver = delegate.lock();
    if (view && receiver) receiver->filesDraggableView(*view, folders);
  });
}
