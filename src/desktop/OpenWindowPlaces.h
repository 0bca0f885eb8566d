#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// Where the main windows of this program's running instances are. Each
// instance writes the top-left corner of its main window into a file of its
// own in a private folder of the user's runtime folder, and holds a lock on
// that file while it lives; a file nobody holds was left by an instance that
// ended without removing it, and goes when the others are read. The last
// instance to end removes the folder.
class OpenWindowPlaces {
 public:
  // `folder` is made (mode 0700) when missing; one that is not this user's
  // own real folder is not used, and then nothing is recorded or read.
  explicit OpenWindowPlaces(QString folder = defaultFolder());
  ~OpenWindowPlaces();
  OpenWindowPlaces(const OpenWindowPlaces&) = delete;
  OpenWindowPlaces& operator=(const OpenWindowPlaces&) = delete;

  // Records this instance's window at `topLeft`, in place of its last place.
  void record(QPoint topLeft);
  // The corners the other running instances recorded.
  QList<QPoint> others() const;

  // "<runtime folder>/<application>-windows", or one named with the user id
  // in the temporary folder when there is no runtime folder.
  static QString defaultFolder();

 private:
  QString folder_;
  QString fileName_;
  int descriptor_ = -1;
};
