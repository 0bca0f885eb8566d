#include "platform/UserFolders.h"

#include <QStandardPaths>

namespace UserFolders {

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

}  // namespace UserFolders
