#pragma once

#include <QString>

// The name the desktop shows for a file or folder.
namespace FileDisplayName {
// The last component of a path: trailing slashes are ignored, the root (any
// run of slashes only) is "/", and an empty path stays empty.
QString lastPathComponent(const QString& path);
// The display name of a path. Linux file managers show the file's own name,
// extension included, so this is its last path component, whether or not the
// item exists.
QString displayNameAtPath(const QString& path);
}  // namespace FileDisplayName
