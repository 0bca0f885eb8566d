#pragma once

#include "lists/ComponentsPathControl.h"

// The path bar of the main window's not-yet-scanned view: components with
// the desktop's icon of each. It never takes the keyboard focus; the main
// window also refuses it as first responder by this class's name.
class ZVPathControl : public ComponentsPathControl {
  Q_OBJECT

 public:
  explicit ZVPathControl(QWidget* parent = nullptr);

 protected:
  std::unique_ptr<PathComponentCell> makeCell(const QUrl& url) const override;
};
