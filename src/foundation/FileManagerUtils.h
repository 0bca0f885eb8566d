#pragma once

#include <QString>

namespace FileManagerUtils {
// The display name of a path through the shared DisplayNameCacher.
QString zv_displayNameAtPath(const QString& path);
}  // namespace FileManagerUtils
