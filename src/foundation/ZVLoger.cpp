/*
 * Collects lines in memory and writes them to one file in batches. addWithMessage() sets the
 * pending flag and hands save() to the scheduler only if the flag was clear. save() clears it in
 * the same locked step that copies the lines, so a message arriving after the copy schedules a
 * write of its own.
 */
#include "foundation/ZVLoger.h"

#include <pthread.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <thread>

#include "files/CheckedFileSave.h"

namespace {

void runOnOwnThreadAfter(ZVLoger::Duration delay, std::function<void()> work) {
  std::thread([delay, work = std::move(work)] {
    // Linux allows a thread name at most 15 characters; this one has 10.
    pthread_setname_np(pthread_self(), "ZVLoger_bg");
    std::this_thread::sleep_for(delay);
    work();
  }).detach();
}

// "2024-05-01 14:03:09 +0200": the local time and its offset from UTC.
QString currentDateText() {
  const QDateTime now = QDateTime::currentDateTime();
  const int offsetMinutes = now.offsetFromUtc() / 60;
  // The sign is split off so that the hour and minute parts are both non-negative: an offset of
  // -12600 seconds is -210 minutes, magnitude 210, printed as "-0330".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + (offsetMinutes < 0 ? '-' : '+') +
         QStringLiteral("%1%2").arg(magnitude / 60, 2, 10, QLatin1Char('0')).arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::shared_ptr<ZVLoger> ZVLoger::create(QString logPath, bool includingDate, size_t maxKeptLines,
                                         Duration saveDelay, Scheduler scheduler) {
  return std::make_shared<ZVLoger>(Key{}, std::move(logPath), includingDate, maxKeptLines, saveDelay,
                                   std::move(scheduler));
}

ZVLoger::ZVLoger(Key, QString logPath, bool includingDate, size_t maxKeptLines, Duration saveDelay,
                 Scheduler scheduler)
    : logPath_(std::move(logPath)),
      includingDate_(includingDate),
      maxKeptLines_(maxKeptLines > 0 ? maxKeptLines : 1),
      saveDelay_(saveDelay),
      scheduler_(scheduler ? std::move(scheduler) : Scheduler(runOnOwnThreadAfter)) {}

QStringList ZVLoger::messages() const {
  std::lock_guard guard(lock_);
  return QStringList(messages_.begin(), messages_.end());
}

bool ZVLoger::needSave() const {
  std::lock_guard guard(lock_);
  return needSave_;
}

QString ZVLoger::lineFor(const QString& message) const {
  return includingDate_ ? currentDateText() + QStringLiteral(", ") + message : message;
}

void ZVLoger::addWithMessage(const QString& message) {
  bool wasPending = false;
  {
    std::lock_guard guard(lock_);
    messages_.push_back(lineFor(message));
    while (messages_.size() > maxKeptLines_) messages_.pop_front();
    wasPending = needSave_;
    needSave_ = true;
  }
  // lock_ is released by now, so the scheduler's code does not run under it.
  if (!wasPending) scheduler_(saveDelay_, [self = shared_from_this()] { self->save(); });
}

void ZVLoger::save() {
  // The lock order is writeLock_, then lock_; taking them the other way round elsewhere could
  // deadlock. addWithMessage() needs only lock_, so messages are still accepted during a slow
  // write.
  std::lock_guard writeGuard(writeLock_);
  QStringList lines;
  bool pending = false;
  {
    std::lock_guard guard(lock_);
    pending = needSave_;
    if (pending) {
      needSave_ = false;
      lines = QStringList(messages_.begin(), messages_.end());
    }
  }
  // Comes before the pending check, so a call with nothing to write still creates the folder.
  const QString folder = QFileInfo(logPath_).absolutePath();
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
  if (!pending) return;
  CheckedFileSave::replaceFile(logPath_, lines.join(QLatin1Char('\n')).toUtf8());
}
