/*
 * Makes the folder with a single mkdir, which fails on a taken name.
 */
#include "platform/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>

namespace PrivateFolder {

int make(const QByteArray& path) { return ::mkdir(path.constData(), S_IRWXU) == 0 ? 0 : errno; }

}  // namespace PrivateFolder
