#include "platform/UserFolders.h"

#include <QStandardPaths>

namespace UserFolders {

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString applications() { return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation); }

QString autostart() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

}  // namespace UserFolders
