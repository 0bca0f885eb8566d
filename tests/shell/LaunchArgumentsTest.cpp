/*
 * Checks how command-line arguments turn into a scan request, opened folders and refusals, and how
 * the result is handed on. parse takes the raw arguments and the start folder and returns a value
 * whose fields the tests compare; apply then passes that value to the scanning manager and, for a
 * launch by the suite, to the analytics services. Paths are compared as byte arrays because a file
 * name on Linux need not be valid UTF-8.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "shell/LaunchArguments.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

// One row of the parse table: an argument list and the fields expected from it. An option that is
// absent and one with an empty value both give nullopt.
struct ArgumentsCase {
  const char* name;
  QByteArrayList arguments;
  std::optional<QByteArray> pathToScan;
  std::optional<QString> selectSegment;
  // A count and not a flag: two arguments that name the suite give 2, and one that names another
  // launcher adds nothing.
  int suiteLaunches;
  // In argument order and made absolute: with the start folder /srv/start, "relative" becomes
  // "/srv/start/relative".
  QByteArrayList openedPaths;
};

// The first argument is the program itself and is skipped even when it is an absolute path. A file
// address is percent-decoded into bytes, so %20 becomes a space and %FF the byte 0xff, and a host
// is kept in front as in "//server/share". An argument such as "--verbose" is not taken for a
// folder.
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
      {"a prefix elsewhere in the argument is a relative folder's name",
       {"trevant", "x/pathToScan:/a"},
       std::nullopt,
       std::nullopt,
       0,
       {"/srv/start/x/pathToScan:/a"}},
      {"the suite as launcher, once per argument",
       {"trevant", "launcher::com.zelvane.Sorvik-PRO-SIII", "launcher::via com.zelvane.Sorvik-PRO-SIII now"},
       std::nullopt,
       std::nullopt,
       2,
       {}},
      {"another launcher", {"trevant", "launcher::com.example.Other"}, std::nullopt, std::nullopt, 0, {}},
      {"folders opened with the application",
       {"trevant", "/srv/data", "file:///home/ann/My%20Files", "--verbose", "relative"},
       std::nullopt,
       std::nullopt,
       0,
       {"/srv/data", "/home/ann/My Files", "/srv/start/relative"}},
      {"opened folders keep their bytes",
       {"trevant", "/srv/caf\xe9", "file:///srv/a%FF%FE", "file://server/share"},
       std::nullopt,
       std::nullopt,
       0,
       {"/srv/caf\xe9", "/srv/a\xff\xfe", "//server/share"}},
      {"the program's own path is no opened folder", {"/usr/bin/trevant"}, std::nullopt, std::nullopt, 0, {}},
  };
  for (const ArgumentsCase& testCase : cases) {
    const LaunchArguments parsed = LaunchArguments::parse(testCase.arguments, QByteArray("/srv/start"));
    EXPECT_EQ(parsed.pathToScan, testCase.pathToScan) << testCase.name;
    EXPECT_EQ(parsed.selectSegment, testCase.selectSegment) << testCase.name;
    EXPECT_EQ(parsed.launchedFromSuiteCount, testCase.suiteLaunches) << testCase.name;
    EXPECT_EQ(parsed.openedPaths, testCase.openedPaths) << testCase.name;
  }
}

// A relative folder is put under the folder the program was started in, its
// bytes whole; when that folder is unknown, or an address names no local
// file, the argument is refused with the reason instead of dropped.
TEST(LaunchArguments, RelativeFoldersGoUnderTheStartFolderOrAreRefused) {
  const struct {
    const char* name;
    QByteArrayList arguments;
    // nullopt means that the folder is unknown. A value that is not absolute, such as "home/ann",
    // has to lead to the same refusal, since nothing can be placed under it reliably.
    std::optional<QByteArray> startFolder;
    // Joining adds no second slash, so "srv" under "/" gives "/srv", and "." or ".." stay in the
    // path as written. An absolute path needs no start folder: "/abs" is opened in the row where
    // "mt2" is refused.
    QByteArrayList opened;
    // The arguments as they were given, in order. Options and the empty argument appear neither
    // here nor among the opened paths.
    QByteArrayList refused;
    // One reason covers every refusal of a row. It is empty where none is expected, and is then
    // never compared.
    const char* reason;
  } cases[] = {
      {"a bare name", {"trevant", "mt2"}, QByteArray("/home/ann"), {"/home/ann/mt2"}, {}, ""},
      {"dot and dot-dot are left to the folder check",
       {"trevant", "./a b", "../up/x"},
       QByteArray("/home/ann"),
       {"/home/ann/./a b", "/home/ann/../up/x"},
       {},
       ""},
      {"started in the root", {"trevant", "srv"}, QByteArray("/"), {"/srv"}, {}, ""},
      {"bytes that are not UTF-8", {"trevant", "caf\xe9/\xff"}, QByteArray("/srv/d\xfc"), {"/srv/d\xfc/caf\xe9/\xff"}, {}, ""},
      {"options name no folder", {"trevant", "-style", "--reverse", ""}, QByteArray("/home/ann"), {}, {}, ""},
      {"no start folder",
       {"trevant", "mt2", "/abs"},
       std::nullopt,
       {"/abs"},
       {"mt2"},
       "it is relative and the folder the program was started in is unknown"},
      {"a start folder that is not absolute",
       {"trevant", "mt2"},
       QByteArray("home/ann"),
       {},
       {"mt2"},
       "it is relative and the folder the program was started in is unknown"},
      {"an address of another kind",
       {"trevant", "smb://server/share", "trash:///"},
       QByteArray("/home/ann"),
       {},
       {"smb://server/share", "trash:///"},
       "it is not the address of a local file"},
      {"a file address without a path", {"trevant", "file://"}, QByteArray("/home/ann"), {}, {"file://"}, "it is not the address of a local file"},
  };
  for (const auto& testCase : cases) {
    const LaunchArguments parsed = LaunchArguments::parse(testCase.arguments, testCase.startFolder);
    EXPECT_EQ(parsed.openedPaths, testCase.opened) << testCase.name;
    QByteArrayList refused;
    // The refused arguments are gathered and compared as a whole list afterwards, because checking
    // reasons alone would not notice a refusal that is missing.
    for (const LaunchArguments::RefusedPath& each : parsed.refusedPaths) {
      refused << each.argument;
      EXPECT_EQ(each.reason, QString::fromLatin1(testCase.reason)) << testCase.name;
    }
    EXPECT_EQ(refused, testCase.refused) << testCase.name;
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
                     "e"},
      std::nullopt);
  // The literal is split before "e" because that letter is a hex digit and would otherwise be read
  // as part of the \x9f escape. The last byte, 0xff, occurs in no valid UTF-8, so a path that had
  // been decoded and encoded again would not compare equal.
  EXPECT_EQ(parsed.pathToScan, QByteArray("/tmp/Gr\xc3\xbc\xc3\x9f"
                                          "e\xff"));
  EXPECT_EQ(parsed.selectSegment, QStringLiteral("Gr\u00fc\u00dfe"));
}

TEST(LaunchArguments, ApplyRecordsTheRequestsAndTellsAnalytics) {
  // The connection name was never opened, so the center has no bus to reach, and the function
  // given to the manager ignores its callback, so no delayed work runs during the test.
  DistributedNotificationCenter center{QDBusConnection(QStringLiteral("not-connected"))};
  StartScanningInLaunchedAppManager manager(center, [](double, std::function<void()>) {});
  SharedServices services;
  const QByteArrayList arguments{"trevant", "selectSegment:selectBiggest", "pathToScan:/srv",
                                 "launcher::com.zelvane.Sorvik-PRO-SIII"};
  const LaunchArguments parsed = LaunchArguments::parse(arguments, std::nullopt);
  // The services are passed as a callable so that apply decides whether to fetch them. This one
  // returns the test's own object, whose state can be read afterwards.
  parsed.apply(manager, [&services]() -> SharedServices& { return services; });
  EXPECT_EQ(manager.pathToScan(), QByteArray("/srv"));
  EXPECT_EQ(manager.selectSegmentCommand(), QStringLiteral("selectBiggest"));
  EXPECT_TRUE(services.analyticsService().analyticsSessionsManager()->notifiedOnLaunch());
  EXPECT_EQ(services.analyticsService().zvAnalyticsDataSource()->launchOption(), LaunchOption::qm);

  // Without the suite's argument the services are never made: a start that
  // needs nothing of analytics reads no machine identity.
  int asked = 0;
  // No option at all, a path alone, and a launcher outside the suite: none of the three may ask
  // for the services. The manager is reused because only the calls are counted here.
  for (const QByteArrayList& others : {QByteArrayList{"trevant"}, QByteArrayList{"trevant", "pathToScan:/srv"},
                                       QByteArrayList{"trevant", "launcher::com.zelvane.Other"}}) {
    LaunchArguments::parse(others, std::nullopt).apply(manager, [&asked, &services]() -> SharedServices& {
      ++asked;
      return services;
    });
  }
  EXPECT_EQ(asked, 0);
}

}  // namespace
