#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

class QDropEvent;
class QMimeData;

class FilesDraggableViewDelegate;

// A view that takes folders dragged in from other applications and hands
// them to its delegate to scan. It answers every drag of file addresses
// with a copy, never a move: a source that sees a move may delete what was
// dragged.
class FilesDraggableView : public QWidget {
  Q_OBJECT

 public:
  explicit FilesDraggableView(QWidget* parent = nullptr);

  void setDelegate(std::weak_ptr<FilesDraggableViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The addresses of a text/uri-list, or none when the data holds no list
  // or a line that is not an address.
  static std::optional<QList<QUrl>> droppedUrls(const QMimeData& data);
  // The raw path of a local file's address, or none for any other address.
  static std::optional<QByteArray> localPath(const QUrl& url);
  // The addresses that are existing folders and not packages, in order.
  static QList<QUrl> droppedFolders(const QList<QUrl>& urls);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  static bool startedInThisApplication(const QDropEvent& event);

  std::weak_ptr<FilesDraggableViewDelegate> delegate_;
};
