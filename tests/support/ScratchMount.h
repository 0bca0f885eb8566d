#pragma once

#include <string>

// A small tmpfs mounted on a new folder inside `parent` for as long as the
// object lives (root only): a second file system, or a full one, on demand.
class ScratchMount {
 public:
  ScratchMount(const std::string& parent, const std::string& size);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // False when not root or the mount was refused (a test then skips).
  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};
