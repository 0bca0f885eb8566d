/*
 * Splits a path into an opened parent folder and a last name, and builds related paths as text.
 * The constructor settles everything once, so a failure stays in error_ with parentFd_ at -1.
 */
#include "files/ItemLocation.h"

#include <unistd.h>

#include <cerrno>

#include "files/DirectoryReader.h"
#include "runtime/PathBytes.h"

ItemLocation::ItemLocation(const QByteArray& path) : path_(path) {
  while (path_.size() > 1 && path_.endsWith('/')) path_.chop(1);
  name_ = PathBytes::lastComponent(path_);
  if (name_.isEmpty() || name_ == "/" || name_ == "." || name_ == "..") {
    error_ = EINVAL;
    return;
  }
  // A bare name lies in the current folder.
  parentPath_ = PathBytes::parentPath(path_);
  if (parentPath_.isEmpty()) parentPath_ = ".";
  parentFd_ = DirectoryReader::openFolderPath(parentPath_.toStdString(), DirectoryReader::FinalLink::followed);
  if (parentFd_ < 0) error_ = -parentFd_;
}

ItemLocation::~ItemLocation() {
  if (parentFd_ >= 0) ::close(parentFd_);
}

QByteArray ItemLocation::pathOf(std::string_view below) const {
  // `below` starts with the entry's own name, which the path already ends in.
  const size_t slash = below.find('/');
  if (slash == std::string_view::npos) return path_;
  // For path "/x/b" and `below` "b/c/d", the slash is at 1, so "/c/d" is added: "/x/b/c/d".
  return path_ + QByteArray(below.data() + slash, static_cast<qsizetype>(below.size() - slash));
}

QByteArray ItemLocation::siblingPath(const QByteArray& name) const {
  // Cutting the name off path_ keeps a bare name bare, where parentPath_ would put "." before it.
  return path_.left(path_.size() - name_.size()) + name;
}
