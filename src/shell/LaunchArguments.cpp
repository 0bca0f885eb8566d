#include "shell/LaunchArguments.h"

#include "shell/AnalyticsSessionsManager.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "shell/ZVAnalyticsCenter.h"

#include <QUrl>

namespace {

// The argument without the leading prefix, or none when it does not start
// with it or nothing follows it.
std::optional<QString> valueAfter(const QString& argument, const char* prefix) {
  const QLatin1String text(prefix);
  if (!argument.startsWith(text)) return std::nullopt;
  const QString value = argument.mid(text.size());
  if (value.isEmpty()) return std::nullopt;
  return value;
}

bool startsWithPrefix(const QString& argument, const char* prefix) {
  return argument.startsWith(QLatin1String(prefix));
}

// A path the file manager handed over, or none.
std::optional<QString> openedPath(const QString& argument) {
  if (argument.startsWith(u'/')) return argument;
  if (argument.startsWith(QLatin1String("file://"))) {
    const QUrl url(argument);
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
  }
  return std::nullopt;
}

}  // namespace

LaunchArguments LaunchArguments::parse(int argc, char** argv) {
  QByteArrayList arguments;
  for (int index = 0; index < argc; ++index) arguments << QByteArray(argv[index]);
  return parse(arguments);
}

LaunchArguments LaunchArguments::parse(const QByteArrayList& arguments) {
  LaunchArguments result;
  for (qsizetype index = 0; index < arguments.size(); ++index) {
    const QString argument = QString::fromLocal8Bit(arguments[index]);
    if (startsWithPrefix(argument, kSelectSegmentPrefix)) {
      if (const auto value = valueAfter(argument, kSelectSegmentPrefix)) result.selectSegment = value;
    } else if (startsWithPrefix(argument, kPathToScanPrefix)) {
      if (const auto value = valueAfter(argument, kPathToScanPrefix)) result.pathToScan = value;
    } else if (startsWithPrefix(argument, kLauncherPrefix)) {
      if (argument.contains(QLatin1String(kCleaningSuiteIdentifier))) ++result.launchedFromSuiteCount;
    } else if (index > 0) {
      if (const auto path = openedPath(argument)) result.openedPaths << *path;
    }
  }
  return result;
}

void LaunchArguments::apply(StartScanningInLaunchedAppManager& manager, SharedServices& services) const {
  if (selectSegment) manager.setSelectExternalSegmentCommand(selectSegment);
  if (pathToScan) manager.setStartScanPath(pathToScan);
  for (int launch = 0; launch < launchedFromSuiteCount; ++launch) {
    services.analyticsService().analyticsSessionsManager().onLaunchedFromQMP2WithService(1);
  }
}
