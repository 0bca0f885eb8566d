/*
 * Drives a scan from a test and gathers what the test compares. A recorder subscribes to the scan
 * notifications, a walk is started on a model, and the event loop runs until the recorder has seen
 * one more end; the finished tree can then be flattened into a map by path. The oracles get their
 * sizes from outside the scanner, so an error in its counting can't hide in both figures.
 */
#include "ScanHarness.h"

#include <dirent.h>

#include <QCoreApplication>
#include <cstdio>

#include "DiskUsage.h"
#include "EventLoop.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

// The callbacks capture this, so a recorder must stay at its address while it observes, and must
// exist before the walk whose notifications it is to see.
ScanRecorder::ScanRecorder() {
  scope_.observe("HLUpdateProgressNotification", [this](const Notification& note) {
    names.push_back("progress");
    progress.push_back(note.object.toLongLong());
  });
  scope_.observe("FinishWalkingVolume", [this](const Notification&) {
    names.push_back("finish");
    ++finished;
  });
  scope_.observe("WalkingVolumeCanceled", [this](const Notification&) {
    names.push_back("cancel");
    ++cancelled;
  });
}

std::unique_ptr<CModel> makeModel(std::optional<MountedVolumeRecord> volume) {
  auto model = std::make_unique<CModel>();
  // Gives the same answer for whatever path is asked about.
  model->setVolumeLookup([volume](const QByteArray&) { return volume; });
  model->setAttachInterval(std::chrono::milliseconds(0));
  return model;
}

FolderSystemItem* scanToEnd(CModel& model, const QByteArray& path, ScanRecorder& recorder,
                            std::shared_ptr<BiggestFilesController> controller) {
  // Counting from the ends already seen lets one recorder serve several walks: after one finish,
  // the wait is for the second. The wait's result is dropped, so callers check finished
  // themselves.
  const int before = recorder.ends();
  FolderSystemItem* root = model.StartWalkWithPath(path, 0, std::move(controller));
  processEventsUntil([&] { return recorder.ends() > before; }, 60000);
  return root;
}

// Walks with its own stack instead of recursion, so depth costs no call stack. The root gets no
// entry, and paths have no leading slash. Children without a path of their own go by their
// description.
std::map<std::string, FileSystemItem*> nodesByPath(FolderSystemItem* root) {
  std::map<std::string, FileSystemItem*> nodes;
  std::vector<std::pair<FolderSystemItem*, std::string>> pending{{root, ""}};
  while (!pending.empty()) {
    auto [folder, prefix] = pending.back();
    pending.pop_back();
    for (FileSystemItem* child : folder->childrenArray()) {
      std::string name = child->relativePathBytes().empty() ? child->getDesc().toStdString()
                                                            : std::string(child->relativePathBytes());
      std::string path = prefix.empty() ? name : prefix + "/" + name;
      nodes[path] = child;
      if (child->isDir()) pending.emplace_back(static_cast<FolderSystemItem*>(child), path);
    }
  }
  return nodes;
}

// With three links to a file of 80 blocks, find prints three equal lines, sort -u keeps one, and
// 80 * 512 = 40960 bytes are added. -xdev stays on one file system, where an inode number means
// one file. Returns -1 if the command can't be started.
int64_t findOracle(const std::string& folder) {
  // Inode and blocks per line: the lines of one file's hard links are equal.
  std::string command = "find '" + folder + "' -xdev \\( -type f -o -type d \\) -printf '%i %b\\n' | sort -u";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  long long inode = 0, blocks = 0;
  int64_t total = 0;
  while (std::fscanf(pipe, "%lld %lld", &inode, &blocks) == 2) total += blocks * 512;
  pclose(pipe);
  return total;
}

// Linux lists one numeric entry per thread here; the dot entries are skipped. Returns 0 if the
// folder can't be opened.
int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
  }
  return count;
}

int64_t duOracle(const std::string& folder) { return DiskUsage::duBytes(folder); }
