#pragma once

#include <string>

// A file "filler" in a folder that takes every block its file system has
// left, as a disk that ran full; removed when the object goes, which
// gives the room back.
class FilledFileSystem {
 public:
  explicit FilledFileSystem(const std::string& folder);
  ~FilledFileSystem();
  FilledFileSystem(const FilledFileSystem&) = delete;
  FilledFileSystem& operator=(const FilledFileSystem&) = delete;

  // Fills the file system with a file at `fillerPath` that stays there.
  static void fillForGood(const std::string& fillerPath);

  const std::string& fillerPath() const { return filler_; }
  // Gives back at least `bytes` (whole blocks), leaving the file system
  // nearly full: room for part of a write, not all of it.
  void leaveRoom(long bytes);
  // Takes the filler away: the file system has its room again.
  void empty();

 private:
  std::string filler_;
  int fd_ = -1;
};
