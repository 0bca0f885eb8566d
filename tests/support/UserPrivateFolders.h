#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// Folders of this run for a process that runs as another user: a runtime,
// data, configuration and temporary folder of that user's own, inside a
// folder of this run that the user may pass through and no one but root may
// change. The process finds them whatever this run's own folders are: a
// temporary folder only root may enter, or one root's that others may
// enter but not write. They stay this run's (the sweep of a killed run
// removes only what is the run's own) and go with the object, whatever the
// process left in them.
class UserPrivateFolders {
 public:
  UserPrivateFolders(uid_t uid, gid_t gid);
  ~UserPrivateFolders();
  UserPrivateFolders(const UserPrivateFolders&) = delete;
  UserPrivateFolders& operator=(const UserPrivateFolders&) = delete;

  // Whether they could all be made.
  bool made() const { return !folder_.empty(); }
  // TMPDIR, XDG_RUNTIME_DIR, XDG_DATA_HOME and XDG_CONFIG_HOME naming them.
  std::vector<std::pair<std::string, std::string>> variables() const;
  const std::string& temporary() const { return temporary_; }

 private:
  std::string folder_;
  std::string temporary_;
};
