/*
 * Turns a folder's kernel file handle into text and later asks the kernel to open that handle
 * again. noteOf() writes the handle's type and bytes, and isGone() rebuilds the same structure
 * from them. Doubt counts as "not gone".
 */
#include "files/GoneFolderCheck.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/FileDescriptor.h"

namespace {

// The bytes a file_handle of the largest size takes.
constexpr size_t kHandleBytes = sizeof(struct file_handle) + MAX_HANDLE_SZ;

}  // namespace

std::optional<QByteArray> GoneFolderCheck::noteOf(int fd) {
  std::vector<unsigned char> storage(kHandleBytes);
  auto* handle = reinterpret_cast<struct file_handle*>(storage.data());
  // Going in, this is the room available; the kernel replaces it with the size used, which the hex
  // text below relies on.
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  if (::name_to_handle_at(fd, "", handle, &mountId, AT_EMPTY_PATH) != 0) return std::nullopt;
  // "<type>:<bytes in hex>"
  return QByteArray::number(handle->handle_type) + ':' +
         QByteArray(reinterpret_cast<const char*>(handle->f_handle), handle->handle_bytes).toHex();
}

bool GoneFolderCheck::isGone(int sameFsFd, const QByteArray& note) {
  const qsizetype colon = note.indexOf(':');
  bool isNumber = false;
  const int type = note.left(colon).toInt(&isNumber);
  const QByteArray bytes = QByteArray::fromHex(note.mid(colon + 1));
  // Checked only after parsing, but before the copy: without a colon, left(-1) yields the whole
  // text, and more than MAX_HANDLE_SZ bytes would overrun the storage.
  if (colon <= 0 || !isNumber || bytes.isEmpty() || bytes.size() > MAX_HANDLE_SZ) return false;
  std::vector<unsigned char> storage(kHandleBytes);
  auto* handle = reinterpret_cast<struct file_handle*>(storage.data());
  handle->handle_bytes = static_cast<unsigned>(bytes.size());
  handle->handle_type = type;
  std::copy(bytes.begin(), bytes.end(), handle->f_handle);
  const FileDescriptor folder(::open_by_handle_at(sameFsFd, handle, O_PATH | O_CLOEXEC));
  // ESTALE alone means the handle no longer leads to an object; other errors, such as EPERM, prove
  // nothing.
  if (!folder.valid()) return errno == ESTALE;
  // Removed, yet still held open somewhere.
  struct stat status {};
  return ::fstat(folder.get(), &status) == 0 && status.st_nlink == 0;
}
