#pragma once

#include <QString>
#include <QStringList>

// Helpers on slash-separated path texts. They work on the text alone: links,
// "." and ".." are not resolved and nothing is read from disk.
namespace StringPaths {

// True when `path` lies below `folder` (PathBytes::isInside): whole names
// only, trailing slashes on either never count.
bool isInFolder(const QString& path, const QString& folder);

// `path` with a leading home folder written as "~" ("/home/al/x" gives
// "~/x"); unchanged when it does not lie in the user's home folder.
QString pathWithReplasingHomeFolderUsingTilda(const QString& path);
// The same with a given home folder.
QString pathWithReplasingHomeFolderUsingTilda(const QString& path, const QString& homeFolder);

// The components: a leading "/" is one component, the rest are the names
// between slashes (empty names from doubled or trailing slashes are skipped).
QStringList pathComponents(const QString& path);
int pathComponentsCount(const QString& path);
QString lastPathComponent(const QString& path);
// The extension of the last component without its dot; a name that only
// starts with a dot (".profile") has none.
QString pathExtension(const QString& path);
QString fileNameWithoutExtension(const QString& path);
// `path` and `component` with one "/" between them (PathBytes::joined).
QString appendingPathComponent(const QString& path, const QString& component);
QString deletingLastPathComponent(const QString& path);

}  // namespace StringPaths
