#include <gtest/gtest.h>

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "shell/LaunchArguments.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

struct ArgumentsCase {
  const char* name;
  QByteArrayList arguments;
  std::optional<QByteArray> pathToScan;
  std::optional<QString> selectSegment;
  int suiteLaunches;
  QByteArrayList openedPaths;
};

TEST(LaunchArguments, ParsesEachArgumentOnItsOwn) {
  const std::vector<ArgumentsCase> cases = {
      {"nothing but the program", {"/usr/bin/trevant"}, std::nullopt, std::nullopt, 0, {}},
      {"path and segment",
       {"trevant", "pathToScan:/home/ann", "selectSegment:selectBiggest"},
       QByteArray("/home/ann"),
       QStringLiteral("selectBiggest"),
       0,
       {}},
      {"only the leading prefix goes",
       {"trevant", "pathToScan:/a/pathToScan:/b"},
       QByteArray("/a/pathToScan:/b"),
       std::nullopt,
       0,
       {}},
      {"an empty value counts as not given", {"trevant", "pathToScan:", "selectSegment:"}, std::nullopt, std::nullopt, 0, {}},
      {"an empty value keeps an earlier one",
       {"trevant", "pathToScan:/first", "pathToScan:"},
       QByteArray("/first"),
       std::nullopt,
       0,
       {}},
      {"the last of a kind wins",
       {"trevant", "pathToScan:/first", "pathToScan:/second"},
       QByteArray("/second"),
       std::nullopt,
       0,
       {}},
      {"a prefix elsewhere in the argument matches nothing", {"trevant", "x/pathToScan:/a"}, std::nullopt, std::nullopt, 0, {}},
      {"the suite as launcher, once per argument",
       {"trevant", "launcher::com.zelvane.Sorvik-PRO-SIII", "launcher::via com.zelvane.Sorvik-PRO-SIII now"},
       std::nullopt,
       std::nullopt,
       2,
       {}},
      {"another launcher", {"trevant", "launcher::com.example.Other"}, std::nullopt, std::nullopt, 0, {}},
      {"folders opened with the application",
       {"trevant", "/srv/data", "file:///home/ann/My%20Files", "-platform", "offscreen", "relative"},
       std::nullopt,
       std::nullopt,
       0,
       {"/srv/data", "/home/ann/My Files"}},
      {"opened folders keep their bytes",
       {"trevant", "/srv/caf\xe9", "file:///srv/a%FF%FE", "file://server/share"},
       std::nullopt,
       std::nullopt,
       0,
       {"/srv/caf\xe9", "/srv/a\xff\xfe", "//server/share"}},
      {"the program's own path is no opened folder", {"/usr/bin/trevant"}, std::nullopt, std::nullopt, 0, {}},
  };
  for (const ArgumentsCase& testCase : cases) {
    const LaunchArguments parsed = LaunchArguments::parse(testCase.arguments);
    EXPECT_EQ(parsed.pathToScan, testCase.pathToScan) << testCase.name;
    EXPECT_EQ(parsed.selectSegment, testCase.selectSegment) << testCase.name;
    EXPECT_EQ(parsed.launchedFromSuiteCount, testCase.suiteLaunches) << testCase.name;
    EXPECT_EQ(parsed.openedPaths, testCase.openedPaths) << testCase.name;
  }
}

TEST(LaunchArguments, PathsKeepTheirBytesAndSegmentsAreDecoded) {
  // A path is the argument's own bytes, whether or not they are UTF-8; a
  // segment name is text in the locale's encoding.
  const LaunchArguments parsed = LaunchArguments::parse(
      QByteArrayList{"trevant",
                     "pathToScan:/tmp/Gr\xc3\xbc\xc3\x9f"
                     "e\xff",
                     "selectSegment:Gr\xc3\xbc\xc3\x9f"
                     "e"});
  EXPECT_EQ(parsed.pathToScan, QByteArray("/tmp/Gr\xc3\xbc\xc3\x9f"
                                          "e\xff"));
  EXPECT_EQ(parsed.selectSegment, QStringLiteral("Gr\u00fc\u00dfe"));
}

TEST(LaunchArguments, ApplyRecordsTheRequestsAndTellsAnalytics) {
  DistributedNotificationCenter center{QDBusConnection(QStringLiteral("not-connected"))};
  StartScanningInLaunchedAppManager manager(center, [](double, std::function<void()>) {});
  SharedServices services;
  const LaunchArguments parsed = LaunchArguments::parse(QByteArrayList{
      "trevant", "selectSegment:selectBiggest", "pathToScan:/srv", "launcher::com.zelvane.Sorvik-PRO-SIII"});
  parsed.apply(manager, [&services]() -> SharedServices& { return services; });
  EXPECT_EQ(manager.pathToScan(), QByteArray("/srv"));
  EXPECT_EQ(manager.selectSegmentCommand(), QStringLiteral("selectBiggest"));
  EXPECT_TRUE(services.analyticsService().analyticsSessionsManager()->notifiedOnLaunch());
  EXPECT_EQ(services.analyticsService().zvAnalyticsDataSource()->launchOption(), LaunchOption::qm);

  // Without the suite's argument the services are never made: a start that
  // needs nothing of analytics reads no machine identity.
  int asked = 0;
  for (const QByteArrayList& arguments : {QByteArrayList{"trevant"}, QByteArrayList{"trevant", "pathToScan:/srv"},
                                          QByteArrayList{"trevant", "launcher::com.zelvane.Other"}}) {
    LaunchArguments::parse(arguments).apply(manager, [&asked, &services]() -> SharedServices& {
      ++asked;
      return services;
    });
  }
  EXPECT_EQ(asked, 0);
}

}  // namespace
