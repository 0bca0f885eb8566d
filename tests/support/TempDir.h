#pragma once

#include <QString>
#include <string>

// A private temporary folder, removed with everything inside it when the
// object goes away (including folders a test made unreadable and entries it
// locked). Its name carries the test run's id (see TestRunLeftovers).
class TempDir {
 public:
  // One in reachableBase(): many tests hand their folders to another user,
  // who must reach them.
  TempDir();
  // One in `base` instead of the temporary folder.
  explicit TempDir(const std::string& base);
  // Whether every folder on the way to `path`, and `path` itself, lets other
  // users pass through.
  static bool othersCanReach(const std::string& path);
  // The temporary folder, or /tmp where that is closed to other users (a
  // private 0700 one) or where this process may not make anything (another
  // user's, which others may enter but not write).
  static std::string reachableBase();
  ~TempDir();
  // Removes the tree at `path`, giving back first the permissions a test
  // took away and lifting the immutable and append-only flags it set;
  // relative to folder descriptors, links as links, so that a folder
  // swapped for a link while it runs leads nowhere else.
  static void removeTree(const std::string& path);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  QString qpath() const { return QString::fromStdString(path_); }
  // The path of a name inside the folder.
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes `size` bytes to a file inside the folder, creating parent folders.
  void writeFile(const std::string& relative, size_t size = 0, char fill = 'x') const;
  void makeDir(const std::string& relative) const;

 private:
  std::string path_;
};
