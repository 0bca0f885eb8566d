#include "shell/LaunchArguments.h"

#include "analytics/AnalyticsSessionsManager.h"
#include "runtime/PathBytes.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

#include <QRegularExpression>
#include <QUrl>
#include <filesystem>
#include <system_error>
#include <variant>

namespace {

// The argument's bytes without the leading prefix, or none when it does not
// start with it or nothing follows it.
std::optional<QByteArray> valueAfter(const QByteArray& argument, const char* prefix) {
  if (!argument.startsWith(prefix)) return std::nullopt;
  const QByteArray value = argument.mid(qstrlen(prefix));
  if (value.isEmpty()) return std::nullopt;
  return value;
}

// A path the file manager handed over, or the reason it cannot be opened. A
// file address's escapes are undone byte for byte, so an escaped name that
// is not UTF-8 stays whole; an address with a host becomes //host/path. A
// relative path is put under the start folder.
std::variant<QByteArray, QString> openedPath(const QByteArray& argument,
                                             const std::optional<QByteArray>& startFolder) {
  static const QString kNoLocalFile = QStringLiteral("it is not the address of a local file");
  if (argument.startsWith('/')) return argument;
  if (argument.startsWith("file://")) {
    const QUrl url = QUrl::fromEncoded(argument);
    if (!url.isValid() || !url.isLocalFile()) return kNoLocalFile;
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return kNoLocalFile;
    if (!url.host().isEmpty()) path.prepend("//" + url.host(QUrl::FullyEncoded).toLatin1());
    return path;
  }
  static const QRegularExpression kAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  if (kAddress.match(QString::fromLatin1(argument)).hasMatch()) return kNoLocalFile;
  if (!startFolder || !startFolder->startsWith('/')) {
    return QStringLiteral("it is relative and the folder the program was started in is unknown");
  }
  return PathBytes::absoluteUnder(argument, *startFolder);
}

// The folder this process was started in (its current folder, which it has
// not changed yet), as the system's bytes.
std::optional<QByteArray> currentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  return QByteArray::fromStdString(folder.native());
}

}  // namespace

LaunchArguments LaunchArguments::parse(int argc, char** argv) {
  QByteArrayList arguments;
  for (int index = 0; index < argc; ++index) arguments << QByteArray(argv[index]);
  return parse(arguments, currentFolder());
}

LaunchArguments LaunchArguments::parse(const QByteArrayList& arguments, const std::optional<QByteArray>& startFolder) {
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
    } else if (index > 0 && !argument.isEmpty() && !argument.startsWith('-')) {
      const std::variant<QByteArray, QString> path = openedPath(argument, startFolder);
      if (const QByteArray* opened = std::get_if<QByteArray>(&path)) {
        result.openedPaths << *opened;
      } else {
        result.refusedPaths.push_back({argument, std::get<QString>(path)});
      }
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
