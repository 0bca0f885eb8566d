#include "platform/FreedesktopTrash.h"

#include <unistd.h>

#include <QtGlobal>
#include <cerrno>

namespace {
QByteArray defaultHomeTrash() {
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  if (!dataHome.isEmpty() && dataHome.startsWith('/')) return dataHome + "/Trash";
  return qgetenv("HOME") + "/.local/share/Trash";
}
}  // namespace

FreedesktopTrash::FreedesktopTrash() : FreedesktopTrash(defaultHomeTrash(), getuid(), getgid()) {}

FreedesktopTrash::FreedesktopTrash(QByteArray homeTrash, uid_t uid, gid_t gid)
    : homeTrash_(std::move(homeTrash)), uid_(uid), gid_(gid) {}

FileOperationOutcome FreedesktopTrash::trashItem(const QByteArray& path) const {
  return FileOperationOutcome::failure(ENOSYS, path);
}

std::optional<QByteArray> FreedesktopTrash::trashFolderFor(const QByteArray&, bool) const { return std::nullopt; }
