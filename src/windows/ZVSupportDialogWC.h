#pragma once

#include <QObject>

// The support dialog: the user types a message and presses "Preview & Send".
class ZVSupportDialogWC : public QObject {
  Q_OBJECT

 public:
  ZVSupportDialogWC();
};
