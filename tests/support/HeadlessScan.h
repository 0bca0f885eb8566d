// Scanning a folder without a window, and picking files spread across the
// tree, for the benchmarks that work on a scanned tree.
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

// A finished scan: the model keeps the tree alive.
struct HeadlessScan {
  std::unique_ptr<CModel> model;
  FolderSystemItem* root = nullptr;
};

// Scans `path` as a folder (its total is what its files hold) and returns
// when the walk has ended.
inline HeadlessScan scanHeadless(const QByteArray& path) {
  HeadlessScan result;
  result.model = std::make_unique<CModel>();
  result.model->setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  result.root = result.model->StartWalkWithPath(path, 0, nullptr);
  QEventLoop loop;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&loop](const Notification&) { loop.quit(); });
  observers.observe(QStringLiteral("WalkingVolumeCanceled"), [&loop](const Notification&) { loop.quit(); });
  loop.exec();
  return result;
}

// Every file node below `root`.
inline std::vector<FileSystemItem*> allFiles(FolderSystemItem* root) {
  std::vector<FileSystemItem*> files;
  std::vector<FileSystemItem*> pending{root};
  while (!pending.empty()) {
    FileSystemItem* node = pending.back();
    pending.pop_back();
    if (!node->isDir()) {
      files.push_back(node);
      continue;
    }
    for (FileSystemItem* child : static_cast<FolderSystemItem*>(node)->childrenArray()) pending.push_back(child);
  }
  return files;
}

// At most `count` of `files`, evenly apart.
inline std::vector<FileSystemItem*> spread(const std::vector<FileSystemItem*>& files, size_t count) {
  std::vector<FileSystemItem*> picked;
  if (files.empty()) return picked;
  const double step = std::max(1.0, static_cast<double>(files.size()) / static_cast<double>(count));
  for (double at = 0; picked.size() < count && at < static_cast<double>(files.size()); at += step) {
    picked.push_back(files[static_cast<size_t>(at)]);
  }
  return picked;
}
