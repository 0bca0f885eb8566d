#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace UserFolders {

QString home() { return QDir::homePath(); }

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString applications() { return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation); }

}  // namespace UserFolders
