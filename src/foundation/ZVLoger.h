#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// A plain-text log that rewrites its whole file shortly after messages
// arrive, instead of writing on every message. Each line is the date, ", "
// and the message (or the message alone). The first message after a write
// schedules the next write one delay later; later messages ride along with
// it, so a steady stream is written about once per delay.
//
// The newest `maxKeptLines` lines are kept in memory and written; older ones
// are dropped. A logger destroyed with a write pending lives on until that
// write has run.
class ZVLoger : public std::enable_shared_from_this<ZVLoger> {
 public:
  using Duration = std::chrono::milliseconds;
  // Runs `work` once, `delay` from now, on some thread other than the caller's.
  using Scheduler = std::function<void(Duration delay, std::function<void()> work)>;

  static constexpr Duration kDefaultSaveDelay{1000};
  static constexpr size_t kDefaultMaxKeptLines = 10000;

  // Nothing is written at creation. Without a scheduler, each write is
  // scheduled on a thread of its own.
  static std::shared_ptr<ZVLoger> create(QString logPath, bool includingDate = true,
                                         size_t maxKeptLines = kDefaultMaxKeptLines,
                                         Duration saveDelay = kDefaultSaveDelay, Scheduler scheduler = {});

  ZVLoger(const ZVLoger&) = delete;
  ZVLoger& operator=(const ZVLoger&) = delete;

  const QString& logURL() const { return logPath_; }
  bool includingDate() const { return includingDate_; }
  QStringList messages() const;
  // True while a write is pending.
  bool needSave() const;

  // Adds one line and makes sure a write is scheduled; returns at once and
  // may be called from any thread.
  void addWithMessage(const QString& message);
  // Writes the file now if a write is pending: creates a missing folder, then
  // replaces the whole file atomically. Failures are ignored; the lines reach
  // the file with the next write.
  void save();

 private:
  struct Key {};

 public:
  ZVLoger(Key, QString logPath, bool includingDate, size_t maxKeptLines, Duration saveDelay,
          Scheduler scheduler);

 private:
  QString lineFor(const QString& message) const;

  const QString logPath_;
  const bool includingDate_;
  const size_t maxKeptLines_;
  const Duration saveDelay_;
  const Scheduler scheduler_;

  mutable std::mutex lock_;  // guards messages_ and needSave_
  std::deque<QString> messages_;
  bool needSave_ = false;
  // Held from taking the copy of the lines to the end of the write, so that
  // an older copy can never land on disk after a newer one.
  std::mutex writeLock_;
};
