#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// Runs `work` in a child process as the unprivileged user "nobody" when this
// process runs as root (as CI does), so that refused permissions are really
// refused; otherwise runs it here. Answers what `work` answered, or why the
// child failed.
std::string runUnprivileged(const std::function<std::string()>& work);

// Runs `work` in a child process as uid:gid (no supplementary groups); this
// process must be root. Answers what `work` answered, or why the child
// failed. Any uid serves, with or without an account: a scratch uid is
// another local user no test shares.
std::string runAsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work);
