#pragma once

#include "lists/ComponentsPathControl.h"

// The path bar of the main window's not-yet-scanned view: components with
// the desktop's icon of each. It never takes the keyboard focus; the main
// window also refuses it as first responder by this class's name.
class ZVPathControl : public ComponentsPathControl {
  Q_OBJECT

 public:
  explicit ZVPathControl(QWidget* parent = nullptr);

  // updateWithUrl() for paths kept as the tree's bytes: a name that is not
  // UTF-8 loses its bytes as text, so each component's icon is looked up by
  // the bytes themselves.
  void updateWithPath(const QByteArray& path, const QByteArray& basePath);

 protected:
  std::unique_ptr<PathComponentCell> makeCell(const QUrl& url) const override;

 private:
  // The bytes of the shown path's component whose text `path` is.
  QByteArray bytesOf(const QString& path) const;

  QByteArray shownPath_;
};
