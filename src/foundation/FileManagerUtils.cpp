/*
 * Forwards to the process-wide cacher, so its kept names and simplified mode apply.
 */
#include "foundation/FileManagerUtils.h"

#include "foundation/DisplayNameCacher.h"

namespace FileManagerUtils {

QString zv_displayNameAtPath(const QString& path) { return DisplayNameCacher::shared().displayNameAtPath(path); }

}  // namespace FileManagerUtils
