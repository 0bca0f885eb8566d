#pragma once

#include <QIcon>
#include <QMimeData>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <memory>

class DraggableLogoViewListener;

// What both draggable logos share: an image view under the open-hand cursor
// whose press drags the application's address (text/uri-list) offering only
// the link action, and which probes full disk access at the end of every
// drag, dropped or not, telling its listener when access is granted. What
// is dragged, the drag image's frame and the probe are the subclass's.
class LogoDragSourceView : public QWidget {
  Q_OBJECT

 public:
  explicit LogoDragSourceView(QWidget* parent = nullptr);

  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);

  // Held weakly: the listener outlives the view or unsets itself.
  DraggableLogoViewListener* listener() const { return listener_; }
  void setListener(DraggableLogoViewListener* listener) { listener_ = listener; }

  // The data a drag carries: the dragged address as a file URL list.
  std::unique_ptr<QMimeData> pasteboardData() const;
  // Link only, inside the application or outside it.
  static Qt::DropActions sourceOperationMask() { return Qt::LinkAction; }
  // Where the drag image lies in the view's coordinates.
  virtual QRect dragImageFrame() const = 0;
  // The drag has ended, whatever became of it: probe, then tell.
  void draggingSessionEnded();

  QSize sizeHint() const override { return {96, 96}; }

 protected:
  virtual QUrl draggedURL() const = 0;
  virtual bool isAccessGranted() const = 0;

  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap dragImage() const;

  QIcon image_;
  DraggableLogoViewListener* listener_ = nullptr;
};
