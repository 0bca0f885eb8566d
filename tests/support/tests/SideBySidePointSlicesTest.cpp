#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "SideBySidePoints.h"
#include "TempDir.h"

namespace {

// The points of a table of `count` that run under the slice `slice`
// ("<k>/<n>", or none): each point leaves a file named by its number.
std::vector<int> pointsRunIn(const std::string& slice, int count) {
  const TempDir ran;
  {
    const ScopedEnvironment environment(slice.empty() ? std::map<std::string, std::string>{}
                                                      : std::map<std::string, std::string>{{"TREVANT_TEST_POINTS", slice}});
    SideBySidePoints::run(count, [&](int point) { ran.writeFile(std::to_string(point)); });
  }
  std::vector<int> points;
  for (const QString& name : QDir(ran.qpath()).entryList(QDir::Files)) points.push_back(name.toInt());
  std::sort(points.begin(), points.end());
  return points;
}

}  // namespace

// A table split into slices (one CTest entry each) runs every point once
// over all its slices: the k-th of n takes points k, k + n, k + 2n...
TEST(SideBySidePointSlices, EachSliceRunsEveryNthPointFromItsOwnAndTogetherTheyRunAll) {
  const struct {
    std::string slice;
    std::vector<int> points;
  } cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7}},
      {"1/3", {1, 4, 7}},
      {"2/3", {2, 5}},
      {"3/3", {3, 6}},
      {"4/4", {4}},
      {"1/1", {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slice);
    EXPECT_EQ(pointsRunIn(c.slice, 7), c.points);
  }
}

// A failure names the point by its number in the whole table.
TEST(SideBySidePointSlices, AFailureInASliceNamesItsPointInTheWholeTable) {
  const ScopedEnvironment environment(std::map<std::string, std::string>{{"TREVANT_TEST_POINTS", "2/3"}});
  EXPECT_NONFATAL_FAILURE(SideBySidePoints::run(6, [](int point) { EXPECT_NE(point, 5) << "the fifth point"; }),
                          "In point 5 of 6");
}
