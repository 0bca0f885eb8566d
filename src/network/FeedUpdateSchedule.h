#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// When a feed of the download server may be asked again: once a period after
// the last attempt, whatever came of it, so a failing server is asked at most
// once a period. The attempt's time lives in the settings under `key`, in
// seconds since the epoch.
class FeedUpdateSchedule {
 public:
  FeedUpdateSchedule(QString key, qint64 secondsBetweenUpdates, std::function<QDateTime()> now);

  bool isDue() const;
  // Stores now as the last attempt.
  void recordAttempt();

 private:
  QString key_;
  qint64 secondsBetweenUpdates_;
  std::function<QDateTime()> now_;
};
