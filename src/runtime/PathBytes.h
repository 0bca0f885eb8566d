#pragma once

#include <QByteArray>
#include <string_view>

// Helpers on paths kept as raw bytes, as the tree and the file system keep
// them: names are never decoded here, so any byte but '/' and NUL stays as
// it is. Trailing slashes never count: "/a/" names what "/a" names, and a
// run of slashes inside a path counts as one.
//
// | path        | lastComponent | parentPath |
// |-------------|---------------|------------|
// | ""          | ""            | ""         |
// | "/"         | "/"           | "/"        |
// | "a"         | "a"           | ""         |
// | "/a", "/a/" | "a"           | "/"        |
// | "a/b"       | "b"           | "a"        |
// | "//a//b//"  | "b"           | "//a"      |
//
// A bare name has no folder part: its parent is "", and a caller that
// means the current folder says "." itself. The root is its own last
// component and its own parent.
namespace PathBytes {

// The last component of `path`.
std::string_view lastComponent(std::string_view path);
QByteArray lastComponent(const QByteArray& path);

// The folder that holds the last component of `path`, without trailing
// slashes.
std::string_view parentPath(std::string_view path);
QByteArray parentPath(const QByteArray& path);

// Whether `path` is `folder` itself or lies below it: whole names only, so
// "/x/ab" is not inside "/x/a"; trailing slashes on either never count, and
// every absolute path lies inside "/". An empty folder holds nothing.
bool isSameOrInside(std::string_view path, std::string_view folder);
bool isSameOrInside(const QByteArray& path, const QByteArray& folder);
// Whether `path` lies below `folder` and is not `folder` itself.
bool isInside(std::string_view path, std::string_view folder);
bool isInside(const QByteArray& path, const QByteArray& folder);

// `folder` and `name` with one "/" between them: the folder's trailing and
// the name's leading slashes do not count ("/" and "a" give "/a"), nor do
// the name's trailing ones. Without a name, the folder; without a folder,
// the name.
QByteArray joined(const QByteArray& folder, const QByteArray& name);
// `path` as it is when absolute, else joined to `folder`.
QByteArray absoluteUnder(const QByteArray& path, const QByteArray& folder);

}  // namespace PathBytes
