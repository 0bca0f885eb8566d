/*
 * Splits, compares and joins paths purely as text, without asking the file system, so "..", "."
 * and symbolic links get no special treatment. The string_view forms return views into the
 * caller's bytes, which must outlive them; the QByteArray forms return copies.
 */
#include "runtime/PathBytes.h"

namespace {

// Stops at one byte so that the root survives: "///" becomes "/", and "" stays empty.
std::string_view withoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string_view viewOfBytes(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

QByteArray bytesOfView(std::string_view view) { return QByteArray(view.data(), static_cast<qsizetype>(view.size())); }

}  // namespace

namespace PathBytes {

std::string_view lastComponent(std::string_view path) {
  path = withoutTrailingSlashes(path);
  const size_t slash = path.rfind('/');
  // Without the test for the root, "/" would give the empty text after its slash.
  if (slash == std::string_view::npos || path == "/") return path;
  return path.substr(slash + 1);
}

QByteArray lastComponent(const QByteArray& path) { return bytesOfView(lastComponent(viewOfBytes(path))); }

std::string_view parentPath(std::string_view path) {
  const std::string_view trimmed = withoutTrailingSlashes(path);
  const size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string_view folder = trimmed.substr(0, slash);
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  // Nothing is left when the parent is the root, as for "//a"; its "/" is then cut from the path
  // itself, so the view stays valid.
  return folder.empty() ? trimmed.substr(0, 1) : folder;
}

QByteArray parentPath(const QByteArray& path) { return bytesOfView(parentPath(viewOfBytes(path))); }

bool isSameOrInside(std::string_view path, std::string_view folder) {
  path = withoutTrailingSlashes(path);
  folder = withoutTrailingSlashes(folder);
  // substr stops at the path's end, so a folder longer than the path simply compares unequal.
  if (folder.empty() || path.substr(0, folder.size()) != folder) return false;
  // The root already ends in a slash, so in "/a" the byte after it is "a" and the last test alone
  // would fail.
  return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

bool isSameOrInside(const QByteArray& path, const QByteArray& folder) {
  return isSameOrInside(viewOfBytes(path), viewOfBytes(folder));
}

bool isInside(std::string_view path, std::string_view folder) {
  return isSameOrInside(path, folder) && withoutTrailingSlashes(path) != withoutTrailingSlashes(folder);
}

bool isInside(const QByteArray& path, const QByteArray& folder) { return isInside(viewOfBytes(path), viewOfBytes(folder)); }

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  std::string_view below = withoutTrailingSlashes(viewOfBytes(name));
  while (!below.empty() && below.front() == '/') below.remove_prefix(1);
  const std::string_view above = withoutTrailingSlashes(viewOfBytes(folder));
  // A name made only of slashes also ends up empty here and gives the folder.
  if (below.empty()) return bytesOfView(above);
  if (above.empty()) return bytesOfView(below);
  QByteArray path = bytesOfView(above);
  if (above != "/") path += '/';
  return path.append(below.data(), static_cast<qsizetype>(below.size()));
}

QByteArray absoluteUnder(const QByteArray& path, const QByteArray& folder) {
  return path.startsWith('/') ? path : joined(folder, path);
}

}  // namespace PathBytes
