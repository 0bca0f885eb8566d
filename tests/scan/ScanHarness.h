#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/NotificationCenter.h"
#include "scan/MountedVolumeLookup.h"

class BiggestFilesController;
class CModel;
class FileSystemItem;
class FolderSystemItem;

// Records the scan notifications in the order they arrive.
class ScanRecorder {
 public:
  ScanRecorder();
  std::vector<std::string> names;
  std::vector<int64_t> progress;
  int ends() const { return finished + cancelled; }
  int finished = 0;
  int cancelled = 0;

 private:
  NotificationObserverScope scope_;
};

// A scan model that treats every start path as a plain folder unless a
// volume is given, and attaches at every progress post.
std::unique_ptr<CModel> makeModel(std::optional<MountedVolumeRecord> volume = std::nullopt);

// Starts a walk and runs the event loop until it has ended.
FolderSystemItem* scanToEnd(CModel& model, const QByteArray& path, ScanRecorder& recorder,
                            std::shared_ptr<BiggestFilesController> controller = nullptr);

// Every node below `root` by its path relative to the root.
std::map<std::string, FileSystemItem*> nodesByPath(FolderSystemItem* root);

// The allocated bytes of the regular files and folders below `folder`, the
// folder itself included, each inode once, as find(1) reports them; links
// and other entries count nothing.
int64_t findOracle(const std::string& folder);
// What `du -sxB1 FOLDER` reports: the same, except that du also counts the
// blocks of links and special files.
int64_t duOracle(const std::string& folder);

// Threads of this process right now.
int threadCount();
