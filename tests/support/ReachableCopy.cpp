/*
 * Copies a file or folder into a folder of the process's own and opens the copy's modes to other
 * users. Under one lock, a map answers paths already copied; a new path gets a numbered holder
 * folder, then the copy, then the modes. A failed copy is not entered in the map, so it is never
 * handed out later.
 */
#include "ReachableCopy.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QMap>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "TempDir.h"
#include "TestRunLeftovers.h"

namespace fs = std::filesystem;

namespace {

// The process's folder of copies, removed at exit.
class CopiesFolder {
 public:
  ~CopiesFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // Makes the folder on first use; empty with `why` when it cannot be made.
  QString path(QString& why) {
    if (!path_.empty()) return QString::fromStdString(path_);
    std::string pattern = TestRunLeftovers::temporaryFolderPattern(TempDir::reachableBase(), "reachable");
    if (!::mkdtemp(pattern.data())) {
      why = QStringLiteral("no temporary folder that other users may enter");
      return {};
    }
    ::chmod(pattern.c_str(), 0755);
    // Set only once mkdtemp has succeeded: after a failure it stays empty, so the next call tries
    // again and the destructor removes nothing.
    path_ = pattern;
    return QString::fromStdString(path_);
  }

 private:
  std::string path_;
};

// Others may read the copy and run what its owner may run.
void openOneToOthers(const fs::path& path) {
  std::error_code ignored;
  // A folder needs its execute bits to be entered; a 0700 program becomes 0755, a 0600 data file
  // 0644.
  const bool runnable = fs::is_directory(path, ignored) ||
                        (fs::status(path, ignored).permissions() & fs::perms::owner_exec) != fs::perms::none;
  fs::permissions(path, runnable ? fs::perms(0755) : fs::perms(0644), ignored);
}

void openToOthers(const fs::path& path) {
  openOneToOthers(path);
  std::error_code ignored;
  for (auto entry = fs::recursive_directory_iterator(path, ignored); entry != fs::recursive_directory_iterator();
       entry.increment(ignored)) {
    openOneToOthers(entry->path());
  }
}

}  // namespace

namespace ReachableCopy {

QString of(const QString& path, QString* why) {
  static std::mutex guard;
  static CopiesFolder folder;
  static QMap<QString, QString> copies;
  // Held through the copying too, so two threads asking for one path cannot both copy it.
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto known = copies.constFind(path); known != copies.cend()) return *known;
  QString reason;
  const QString base = folder.path(reason);
  QString copy;
  if (!base.isEmpty()) {
    // One folder per copy keeps the copy's own name.
    const QString holder = base + QLatin1Char('/') + QString::number(copies.size());
    // With no copies yet, /a/tool goes to 0/tool; /b/tool then goes to 1/tool, so equal names do
    // not clash.
    copy = holder + QLatin1Char('/') + QFileInfo(path).fileName();
    std::error_code error;
    if (fs::create_directory(holder.toStdString(), error)) openOneToOthers(holder.toStdString());
    if (!error) {
      fs::copy(path.toStdString(), copy.toStdString(),
               fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    }
    if (error) {
      reason = QStringLiteral("cannot copy %1 for other users: %2").arg(path, QString::fromStdString(error.message()));
      copy.clear();
    } else {
      openToOthers(copy.toStdString());
      copies.insert(path, copy);
    }
  }
  if (copy.isEmpty() && why) *why = reason;
  return copy;
}

}  // namespace ReachableCopy
