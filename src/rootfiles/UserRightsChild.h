#pragma once

#include <sys/types.h>

#include <array>
#include <functional>
#include <vector>

#include "files/FileDescriptor.h"

// Work done with only a user's rights by a process that has more (root
// acting for a user): a forked child drops to the user's uid, gid and
// supplementary groups for good, with every descriptor but its answer
// channel closed, does the work and hands its answer back over a socket
// pair: a few numbers and the descriptors it opened (SCM_RIGHTS), which
// become the caller's own. Whatever the child opens or makes, the user could
// have opened or made; the caller checks what it is given before acting on
// it. The change of credentials makes the kernel mark the child undumpable,
// so no process of the user can trace it or reach its descriptors through
// /proc.
//
// The child is a forked copy of a program that may have other threads: the
// work must make system calls only (no allocation, no locks), with all it
// needs prepared beforehand.
namespace UserRightsChild {

constexpr int kMostDescriptors = 4;

struct Rights {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
};
// The rights a login of `uid` with primary group `gid` would have.
Rights rightsOf(uid_t uid, gid_t gid);

// What the work answers, in the child.
struct ChildAnswer {
  std::array<long long, 4> numbers{};
  std::array<int, kMostDescriptors> descriptors{};
  int descriptorCount = 0;
};

// What reached the caller.
struct Received {
  std::array<long long, 4> numbers{};
  std::vector<FileDescriptor> descriptors;
};

// Runs `work` in a child with `rights` only. Answers 0 with `received`
// filled, or the errno of starting the child, of its dropping the rights
// (the work then never ran), or of the answer's passage (ECHILD when the
// child ended without a whole answer). `keep`, when given, is a descriptor
// the child keeps open for the work (a folder it opens names in): what the
// child does through it is still checked with the user's rights alone.
int run(const Rights& rights, const std::function<void(ChildAnswer&)>& work, Received& received, int keep = -1);

}  // namespace UserRightsChild
