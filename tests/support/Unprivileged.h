#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// Runs `work` in a child process as the unprivileged user "nobody" when this
// process runs as root (as CI does), so that refused permissions are really
// refused; otherwise runs it here. Answers what `work` answered, or why the
// child failed.
// The child is a forked copy of this process with only the thread that
// forked, and with every lock another thread held at that moment held for
// ever. Fine in a program whose other threads wait idle; where they may be
// busy (a program that paints, with the raster engine's and the diagram's
// pools, or talks to the session bus), use runUnprivilegedInNewProcess().
std::string runUnprivileged(const std::function<std::string()>& work);

// As runUnprivileged(), in a new run of this test program instead of a forked
// copy: it inherits no thread and no lock. `work` captures nothing, as the
// new run shares no memory with this one.
std::string runUnprivilegedInNewProcess(std::string (*work)());

// Runs `work` in a child process as uid:gid (no supplementary groups), with
// a temporary folder (TMPDIR) of that user's own; this process must be root. Answers what `work` answered, or why the child
// failed. Any uid serves, with or without an account: a scratch uid is
// another local user no test shares.
std::string runAsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work);
