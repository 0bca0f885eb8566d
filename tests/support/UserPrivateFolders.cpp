/*
 * Makes a folder holding one private folder of the given user for each variable in kFolders.
 * Construction either completes or removes what it made and leaves folder_ unset. The destructor
 * removes the finished tree.
 */
#include "UserPrivateFolders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "TestRunLeftovers.h"

namespace {

struct Folder {
  const char* variable;
  const char* name;
};

constexpr Folder kFolders[] = {
    {"TMPDIR", "tmp"}, {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}};

}  // namespace

UserPrivateFolders::UserPrivateFolders(uid_t uid, gid_t gid) {
  std::string folder = TestRunLeftovers::temporaryFolderPattern(TempDir::reachableBase(), "unprivileged");
  if (mkdtemp(folder.data()) == nullptr) return;
  // mkdtemp makes the folder 0700; 0711 lets the user pass through to the inner folders without
  // listing it.
  bool made = chmod(folder.c_str(), 0711) == 0;
  for (const Folder& each : kFolders) {
    const std::string inner = folder + "/" + each.name;
    made = made && mkdir(inner.c_str(), 0700) == 0 && chown(inner.c_str(), uid, gid) == 0;
  }
  if (!made) {
    TempDir::removeTree(folder);
    return;
  }
  folder_ = folder;
  temporary_ = folder + "/tmp";
}

// A forked child that leaves by _exit skips this, so the parent does the removing.
UserPrivateFolders::~UserPrivateFolders() {
  if (made()) TempDir::removeTree(folder_);
}

std::vector<std::pair<std::string, std::string>> UserPrivateFolders::variables() const {
  std::vector<std::pair<std::string, std::string>> variables;
  for (const Folder& each : kFolders) variables.emplace_back(each.variable, folder_ + "/" + each.name);
  return variables;
}
