#pragma once

#include <QByteArrayList>
#include <QString>
#include <functional>
#include <optional>

class StartScanningInLaunchedAppManager;
class SharedServices;

// What the command line asks of the application, read before the
// application object exists. Each argument is looked at on its own; paths
// keep the argument's bytes (a folder name need not be UTF-8), the segment
// name is decoded with the locale's encoding:
//   "selectSegment:<name>"  a list to show ("selectBiggest": the biggest files)
//   "pathToScan:<path>"     a folder to scan once launched
//   "launcher::<text>"      the cleaning suite started the application when
//                           the text holds its identifier
//   "/path" or "file://..." a folder opened with the application (as the
//                           desktop's file manager passes it)
// Only the leading prefix is removed from a value; an empty value counts as
// not given; a later argument of a kind replaces an earlier one. Anything
// else is ignored.
struct LaunchArguments {
  static constexpr const char* kSelectSegmentPrefix = "selectSegment:";
  static constexpr const char* kPathToScanPrefix = "pathToScan:";
  static constexpr const char* kLauncherPrefix = "launcher::";
  static constexpr const char* kCleaningSuiteIdentifier = "com.zelvane.Sorvik-PRO-SIII";

  std::optional<QString> selectSegment;
  std::optional<QByteArray> pathToScan;
  // How many arguments named the cleaning suite as the launcher.
  int launchedFromSuiteCount = 0;
  // Paths opened with the application, in order.
  QByteArrayList openedPaths;

  // `arguments` is the whole argument vector, the program's path first.
  static LaunchArguments parse(const QByteArrayList& arguments);
  static LaunchArguments parse(int argc, char** argv);

  // Records the scan path and segment for the launch handshake and tells the
  // analytics layer once per suite launch argument. The services are asked
  // for only then: made, they read the machine's identity, which a start
  // without that argument has no use for.
  void apply(StartScanningInLaunchedAppManager& manager, const std::function<SharedServices&()>& services) const;
};
