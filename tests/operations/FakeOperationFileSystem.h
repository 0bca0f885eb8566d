#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cerrno>
#include <functional>
#include <mutex>
#include <utility>

#include "operations/OperationFileSystem.h"

// A file system of named entries in memory, each with a content tag, for
// performer tests: refusals by path, and a hook that runs before every
// trash, copy or move so that a test can change things in between.
class FakeOperationFileSystem : public OperationFileSystem {
 public:
  explicit FakeOperationFileSystem(QByteArray trashFiles = "/trash/files") : trashFiles_(std::move(trashFiles)) {}

  void add(const QByteArray& path, const QByteArray& content = "data") {
    std::lock_guard lock(mutex_);
    entries_.insert(path, content);
  }
  void refuse(const QByteArray& path, int errnum) {
    refuse(path, FileOperationOutcome::failure(errnum, path));
  }
  // Refuses with an outcome of its own (a mount inside the item, say).
  void refuse(const QByteArray& path, const FileOperationOutcome& outcome) {
    std::lock_guard lock(mutex_);
    refusals_.insert(path, outcome);
  }
  // Trashing `path` moves it, and says that `count` entries in it, the
  // first at `first` below it, are not the user's to remove.
  void holdUnremovable(const QByteArray& path, uint64_t count, const QByteArray& first) {
    std::lock_guard lock(mutex_);
    unremovable_.insert(path, {count, first});
  }
  // The content tag at `path`, or a null array when nothing is there.
  QByteArray content(const QByteArray& path) const {
    std::lock_guard lock(mutex_);
    return entries_.value(path);
  }
  // The paths the operations were asked about, in order.
  QList<QByteArray> operated() const {
    std::lock_guard lock(mutex_);
    return operated_;
  }
  std::function<void(const QByteArray& source)> beforeOperation;

  bool exists(const QByteArray& path) override {
    std::lock_guard lock(mutex_);
    return entries_.contains(path);
  }
  FileOperationOutcome trashItem(const QByteArray& path) override {
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    QByteArray target = trashFiles_ + '/' + name;
    for (int n = 1; exists(target); ++n) target = trashFiles_ + '/' + name + ' ' + QByteArray::number(n);
    FileOperationOutcome moved = transfer(path, target, true);
    std::lock_guard lock(mutex_);
    if (const auto held = unremovable_.constFind(path); moved.succeeded() && held != unremovable_.constEnd()) {
      moved.unremovable = held->first;
      moved.firstUnremovable = moved.path + '/' + held->second;
    }
    return moved;
  }
  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) override {
    return transfer(source, destination, false);
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override {
    return transfer(source, destination, true);
  }

 private:
  FileOperationOutcome transfer(const QByteArray& source, const QByteArray& destination, bool removeSource) {
    if (beforeOperation) beforeOperation(source);
    std::lock_guard lock(mutex_);
    operated_.append(source);
    if (const auto refusal = refusals_.constFind(source); refusal != refusals_.constEnd()) return *refusal;
    if (!entries_.contains(source)) return FileOperationOutcome::failure(ENOENT, source);
    if (entries_.contains(destination)) return FileOperationOutcome::failure(EEXIST, destination);
    entries_.insert(destination, entries_.value(source));
    if (removeSource && destination != source) entries_.remove(source);
    return FileOperationOutcome::success(destination);
  }

  const QByteArray trashFiles_;
  mutable std::mutex mutex_;
  QHash<QByteArray, QByteArray> entries_;
  QHash<QByteArray, FileOperationOutcome> refusals_;
  QHash<QByteArray, std::pair<uint64_t, QByteArray>> unremovable_;
  QList<QByteArray> operated_;
};
