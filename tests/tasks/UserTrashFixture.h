#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "PointFolderTest.h"
#include "SyscallPause.h"
#include "TrashFixture.h"

// A temporary folder other users can reach, holding the home of the user
// root's helpers act for (nobody), whose Trash is "home/Trash"; flags a test
// left are cleared when it ends. Needs root. Each point of a table run
// side by side (eachPoint()) has a home and a Trash of its own.
class UserTrashFixture : public PointFolderTest {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act for another user";
    ASSERT_EQ(::chmod(base().constData(), 0755), 0);
    readyBase();
  }
  void TearDown() override { TrashFixture::clearFlagsBelow(base()); }
  void readyBase() override {
    TrashFixture::makeFolder(at("home"));
    TrashFixture::chownTree(at("home"), TrashFixture::kNobody, TrashFixture::kNogroup);
  }

  QByteArray trash() const { return at("home/Trash"); }

  // Whether `call` of a helper changed something on disk (or in its
  // flags): where a table of kills may stop.
  static bool changesSomething(const SyscallPause::Call& call) {
    const uint64_t changing[] = {SYS_fchown, SYS_fchownat, SYS_fchmod, SYS_renameat2, SYS_unlinkat, SYS_mkdirat,
                                 SYS_symlinkat, SYS_linkat, SYS_ftruncate, SYS_pwrite64, SYS_ioctl,
                                 SYS_fremovexattr};
    return call.result >= 0 && std::find(std::begin(changing), std::end(changing), call.number) != std::end(changing);
  }
};
