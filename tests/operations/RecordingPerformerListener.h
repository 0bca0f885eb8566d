#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "operations/OperationPerformerListener.h"

// Records what a performer reports: every progress value and each
// completion with its lists, and how long after the first full progress
// the completion came.
class RecordingPerformerListener : public OperationPerformerListener {
 public:
  RecordingPerformerListener() { clock_.start(); }

  // Called with every progress value on the performer's progress queue,
  // before it is recorded.
  std::function<void(double)> onProgress;

  void didUpdateProgress(OperationPerformer&, double progress) override {
    if (onProgress) onProgress(progress);
    std::lock_guard lock(mutex_);
    if (progress >= 1.0 - 1e-9 && fullAtMs_ < 0) fullAtMs_ = clock_.elapsed();
    progress_.push_back(progress);
  }
  void didComplete(const std::vector<std::shared_ptr<OperationItem>>& items, const QList<QByteArray>& removedPaths,
                   const QList<QByteArray>& processedPaths) override {
    std::lock_guard lock(mutex_);
    ++completions_;
    completedAtMs_ = clock_.elapsed();
    items_ = items;
    removedPaths_ = removedPaths;
    processedPaths_ = processedPaths;
  }

  std::vector<double> progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
  }
  double lastProgress() const {
    std::lock_guard lock(mutex_);
    return progress_.empty() ? -1.0 : progress_.back();
  }
  int completions() const {
    std::lock_guard lock(mutex_);
    return completions_;
  }
  // Milliseconds from the first report of full progress to the completion.
  qint64 pauseBeforeCompletionMs() const {
    std::lock_guard lock(mutex_);
    return completedAtMs_ - fullAtMs_;
  }
  size_t completedItemCount() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  QList<QByteArray> removedPaths() const {
    std::lock_guard lock(mutex_);
    return removedPaths_;
  }
  QList<QByteArray> processedPaths() const {
    std::lock_guard lock(mutex_);
    return processedPaths_;
  }

 private:
  mutable std::mutex mutex_;
  QElapsedTimer clock_;
  std::vector<double> progress_;
  int completions_ = 0;
  qint64 fullAtMs_ = -1;
  qint64 completedAtMs_ = -1;
  std::vector<std::shared_ptr<OperationItem>> items_;
  QList<QByteArray> removedPaths_;
  QList<QByteArray> processedPaths_;
};
