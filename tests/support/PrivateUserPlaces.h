#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "FreshStandardDefaults.h"
#include "RuntimeFolder.h"
#include "TempDir.h"

// For as long as it lives: a private data home (so a private home Trash), a
// private runtime folder and empty settings, so that a test's moves, copies
// and trashings record and leave nothing in the user's own.
class PrivateUserPlaces {
 public:
  PrivateUserPlaces() { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir_.file("data"))); }
  ~PrivateUserPlaces() { qputenv("XDG_DATA_HOME", savedDataHome_); }
  PrivateUserPlaces(const PrivateUserPlaces&) = delete;
  PrivateUserPlaces& operator=(const PrivateUserPlaces&) = delete;

 private:
  QByteArray savedDataHome_ = qgetenv("XDG_DATA_HOME");
  TempDir dir_;
  RuntimeFolder runtime_{dir_.file("runtime")};
  FreshStandardDefaults defaults_;
};
