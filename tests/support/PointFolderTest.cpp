#include "PointFolderTest.h"

#include <sys/stat.h>

#include "SideBySidePoints.h"

QByteArray PointFolderTest::base() const {
  return pointBase_.isEmpty() ? QByteArray::fromStdString(folder_.path()) : pointBase_;
}

void PointFolderTest::eachPoint(int count, const std::function<void(int point)>& point) {
  // A test may run several tables, each with points from 1.
  const QByteArray table = QByteArray::number(++tables_);
  const QByteArray testBase = base();
  SideBySidePoints::run(count, [&](int index) {
    pointBase_ = testBase + "/table " + table + " point " + QByteArray::number(index);
    ASSERT_EQ(::mkdir(pointBase_.constData(), 0755), 0) << pointBase_.constData();
    ASSERT_EQ(::chmod(pointBase_.constData(), 0755), 0);
    readyBase();
    point(index);
  });
  // Where the points ran in this process, the test goes on in its own.
  pointBase_.clear();
}
