#pragma once

#include <QByteArray>
#include <string_view>

// Helpers on paths kept as raw bytes, as the tree keeps them.
namespace PathBytes {

// The last component of a path, trailing slashes ignored; the root stays "/".
inline std::string_view lastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || path.size() == 1) return path;
  return path.substr(slash + 1);
}

// The same for a path held as a QByteArray.
inline QByteArray lastComponent(const QByteArray& path) {
  const std::string_view last = lastComponent(std::string_view(path.constData(), size_t(path.size())));
  return QByteArray(last.data(), qsizetype(last.size()));
}

// Whether `path` is `folder` itself or lies below it: whole names only, so
// "/x/ab" is not inside "/x/a". A trailing "/" on the folder is allowed.
inline bool isSameOrInside(std::string_view path, std::string_view folder) {
  if (folder.empty() || path.substr(0, folder.size()) != folder) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace PathBytes
