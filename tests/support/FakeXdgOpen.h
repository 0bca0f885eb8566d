#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "TempDir.h"

// A stand-in for the desktop's xdg-open while it exists: a bash script of
// that name in a private folder put first on the PATH. Each run records the
// arguments it got, each one exactly as it arrived, then waits and exits as
// told. `Missing` leaves no xdg-open on the PATH at all; `Unstartable` is a
// script whose interpreter does not exist.
class FakeXdgOpen {
 public:
  enum class Kind {
    Runs,
    Missing,
    Unstartable
  };
  struct Behaviour {
    Kind kind = Kind::Runs;
    int exitCode = 0;
    double sleepSeconds = 0;
  };

  FakeXdgOpen() : FakeXdgOpen(Behaviour{}) {}
  explicit FakeXdgOpen(Behaviour behaviour);
  ~FakeXdgOpen();
  FakeXdgOpen(const FakeXdgOpen&) = delete;
  FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

  // The arguments of each run that began, in order.
  QList<QStringList> runs() const;
  // The first argument of each run, read as an address.
  QList<QUrl> urls() const;
  // Runs the event loop until `count` runs began / ended.
  bool waitForRuns(int count) const;
  bool waitForEndedRuns(int count) const;

 private:
  int endedRuns() const;

  TempDir dir_;
  QByteArray savedPath_;
};
