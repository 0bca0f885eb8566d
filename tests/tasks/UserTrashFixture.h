#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>

#include "TempDir.h"
#include "TrashFixture.h"

// A temporary folder other users can reach, holding the home of the user
// root's helpers act for (nobody), whose Trash is "home/Trash"; flags a test
// left are cleared when it ends. Needs root.
class UserTrashFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act for another user";
    ASSERT_EQ(::chmod(base().constData(), 0755), 0);
    TrashFixture::makeFolder(at("home"));
    TrashFixture::chownTree(at("home"), TrashFixture::kNobody, TrashFixture::kNogroup);
  }
  void TearDown() override { TrashFixture::clearFlagsBelow(base()); }

  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  QByteArray at(const QByteArray& name) const { return base() + '/' + name; }
  QByteArray trash() const { return at("home/Trash"); }

 private:
  TempDir folder_;
};
