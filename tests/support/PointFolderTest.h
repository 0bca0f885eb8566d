#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>

#include "TempDir.h"

// A test with a temporary folder of its own, base(), whose table's points
// may run side by side (eachPoint()): each point in a forked copy of the
// test, with a base folder of its own inside the test's, so that points
// share nothing they change.
class PointFolderTest : public testing::Test {
 protected:
  // The test's temporary folder; in a point, the point's own.
  QByteArray base() const;
  QByteArray at(const QByteArray& name) const { return base() + '/' + name; }
  // Runs point(1) .. point(count) side by side (see SideBySidePoints), each
  // with a base folder of its own that other users can reach (0755),
  // readied by readyBase().
  void eachPoint(int count, const std::function<void(int point)>& point);
  // Makes in base() what the fixture's tests and their points find there
  // (SetUp calls it for the test's own folder, if the fixture needs it).
  virtual void readyBase() {}

 private:
  TempDir folder_;
  QByteArray pointBase_;
  int tables_ = 0;
};
