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
// A name as a label of one line shows it: a name may hold line breaks and
// tabs, and each becomes a space, so that every part of it shows on the
// line and no part of it stands apart from the rest.
QString onOneLine(QString name);
}  // namespace FileDisplayName
