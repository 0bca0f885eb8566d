#pragma once

#include <QDir>
#include <QString>

class QWidget;

// Saves pictures of a window as the screen shows it, into one folder.
class GalleryShooter {
 public:
  explicit GalleryShooter(QDir folder) : folder_(std::move(folder)) {}

  // Lets the window settle (paint, pending layouts and animations of zero
  // length), then saves what the screen shows of it as `name`; false when
  // the picture could not be written.
  bool shoot(QWidget& window, const QString& name) const;
  const QDir& folder() const { return folder_; }

 private:
  QDir folder_;
};
