#pragma once

#include <QByteArrayList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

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
//   "path"                  a folder opened with the application, relative
//                           to the folder the program was started in
// Only the leading prefix is removed from a value; an empty value counts as
// not given; a later argument of a kind replaces an earlier one. An option
// ("-..."; Qt has taken out its own by then) is ignored. A folder that cannot
// be opened as given (a relative one when the start folder is unknown, an
// address that is no local file's) is refused with the reason.
struct LaunchArguments {
  static constexpr const char* kSelectSegmentPrefix = "selectSegment:";
  static constexpr const char* kPathToScanPrefix = "pathToScan:";
  static constexpr const char* kLauncherPrefix = "launcher::";
  static constexpr const char* kCleaningSuiteIdentifier = "com.zelvane.Sorvik-PRO-SIII";

  std::optional<QString> selectSegment;
  std::optional<QByteArray> pathToScan;
  // How many arguments named the cleaning suite as the launcher.
  int launchedFromSuiteCount = 0;
  // Paths opened with the application, in order, each absolute.
  QByteArrayList openedPaths;
  struct RefusedPath {
    QByteArray argument;
    QString reason;
  };
  std::vector<RefusedPath> refusedPaths;

  // `arguments` is the whole argument vector, the program's path first;
  // `startFolder` the folder the program was started in, none when unknown.
  static LaunchArguments parse(const QByteArrayList& arguments, const std::optional<QByteArray>& startFolder);
  // The program's own arguments, and its current folder as the start folder.
  static LaunchArguments parse(int argc, char** argv);

  // Records the scan path and segment for the launch handshake and tells the
  // analytics layer once per suite launch argument. The services are asked
  // for only then: made, they read the machine's identity, which a start
  // without that argument has no use for.
  void apply(StartScanningInLaunchedAppManager& manager, const std::function<SharedServices&()>& services) const;
};
