#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

class FileSystemItem;
class PreviewLoader;

// One picture of the preview's icon stack: the item's icon or thumbnail in
// a square of 80% of the view's smaller side, centred and tilted by `angle`
// degrees about its centre.
class PreviewImageView : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewImageView(QWidget* parent = nullptr);

  // Shows the item: its type's icon, its own icon, or the loader's icon and
  // then thumbnail, by how it may be previewed. Nothing for the item it
  // shows already. A thumbnail that comes back after the view was given
  // another item is dropped.
  void configure(FileSystemItem* item, PreviewLoader& loader);
  FileSystemItem* item() const { return item_; }

  double angle() const { return angle_; }
  void setAngle(double degrees);

  const QIcon& icon() const { return icon_; }
  const QImage& thumbnail() const { return thumbnail_; }
  // The square the picture is drawn in, before the tilt.
  QRectF pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setIcon(const QIcon& icon);
  void setThumbnail(const QImage& image);

  FileSystemItem* item_ = nullptr;
  double angle_ = 0;
  QIcon icon_;
  QImage thumbnail_;
};
