#include "network/FeedUpdateSchedule.h"

#include "settings/UserDefaults.h"

FeedUpdateSchedule::FeedUpdateSchedule(QString key, qint64 secondsBetweenUpdates, std::function<QDateTime()> now)
    : key_(std::move(key)), secondsBetweenUpdates_(secondsBetweenUpdates), now_(std::move(now)) {}

bool FeedUpdateSchedule::isDue() const {
  const std::optional<qint64> last = UserDefaults::standard()->integerValue(key_);
  if (!last) return true;
  const qint64 now = now_().toSecsSinceEpoch();
  // A last attempt in the future means the clock was turned back; waiting
  // for it could take years.
  return now < *last || now - *last >= secondsBetweenUpdates_;
}

void FeedUpdateSchedule::recordAttempt() {
  UserDefaults& defaults = *UserDefaults::standard();
  defaults.setValue(key_, now_().toSecsSinceEpoch());
  defaults.synchronize();
}
