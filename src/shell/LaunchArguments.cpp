#include "shell/LaunchArguments.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

#include <QUrl>

namespace {

// The argument's bytes without the leading prefix, or none when it does not
// start with it or nothing follows it.
std::optional<QByteArray> valueAfter(const QByteArray& argument, const char* prefix) {
  if (!argument.startsWith(prefix)) return std::nullopt;
  const QByteArray value = argument.mid(qstrlen(prefix));
  if (value.isEmpty()) return std::nullopt;
  return value;
}

// A path the file manager handed over, or none. A file address's escapes
// are undone byte for byte, so an escaped name that is not UTF-8 stays whole;
// an address with a host becomes //host/path.
std::optional<QByteArray> openedPath(const QByteArray& argument) {
  if (argument.startsWith('/')) return argument;
  if (argument.startsWith("file://")) {
    const QUrl url = QUrl::fromEncoded(argument);
    if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return std::nullopt;
    if (!url.host().isEmpty()) path.prepend("//" + url.host(QUrl::FullyEncoded).toLatin1());
    return path;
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
    const QByteArray& argument = arguments[index];
    if (argument.startsWith(kSelectSegmentPrefix)) {
      if (const auto value = valueAfter(argument, kSelectSegmentPrefix)) {
        result.selectSegment = QString::fromLocal8Bit(*value);
      }
    } else if (argument.startsWith(kPathToScanPrefix)) {
      if (const auto value = valueAfter(argument, kPathToScanPrefix)) result.pathToScan = value;
    } else if (argument.startsWith(kLauncherPrefix)) {
      if (argument.contains(kCleaningSuiteIdentifier)) ++result.launchedFromSuiteCount;
    } else if (index > 0) {
      if (const auto path = openedPath(argument)) result.openedPaths << *path;
    }
  }
  return result;
}

void LaunchArguments::apply(StartScanningInLaunchedAppManager& manager,
                            const std::function<SharedServices&()>& services) const {
  if (selectSegment) manager.setSelectExternalSegmentCommand(selectSegment);
  if (pathToScan) manager.setStartScanPath(pathToScan);
  for (int launch = 0; launch < launchedFromSuiteCount; ++launch) {
    services().analyticsService().analyticsSessionsManager()->onLaunchedFromQMP2WithService(1);
  }
}
