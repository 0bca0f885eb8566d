#pragma once

#include <QByteArray>
#include <string_view>

// An entry named by a path, held as its parent folder's descriptor and its
// own name, so that what is done to it is done relative to that folder and
// a symbolic link as its last name is never followed. The parent folder is
// reached as the path says (links on the way followed).
class ItemLocation {
 public:
  explicit ItemLocation(const QByteArray& path);
  ~ItemLocation();
  ItemLocation(const ItemLocation&) = delete;
  ItemLocation& operator=(const ItemLocation&) = delete;

  // 0, or why the parent folder could not be opened (EINVAL for a path that
  // names no entry of its own, such as "/" or "a/..").
  int error() const { return error_; }
  int parentFd() const { return parentFd_; }
  const char* name() const { return name_.constData(); }
  // The path without trailing slashes.
  const QByteArray& path() const { return path_; }
  // The path of `below` (a path from this entry's own name down) under the
  // path this location was made from.
  QByteArray pathOf(std::string_view below) const;
  // The path of an entry named `name` beside this one.
  QByteArray siblingPath(const QByteArray& name) const;
  // The path of the folder holding the entry, as it was opened ("." for a
  // path of one name).
  const QByteArray& parentPath() const { return parentPath_; }

 private:
  QByteArray path_;
  QByteArray name_;
  QByteArray parentPath_;
  int parentFd_ = -1;
  int error_ = 0;
};
