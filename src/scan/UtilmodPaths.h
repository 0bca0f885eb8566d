#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Path rules shared by the tree, the folder lists, the Selected list and the
// file operations. Paths are compared as exact, case-sensitive texts.
namespace UtilmodPaths {

// The components of a path of raw bytes, as StringPaths::pathComponents
// gives them for text: a leading "/" is one component, then the names
// between slashes.
std::vector<QByteArray> pathComponents(const QByteArray& path);

// True when `file` lies strictly inside `folder`: it starts with the folder's
// path, has more components, and its component at the folder's last index
// equals the folder's last component, so "/a/bc" is not inside "/a/b".
// Components already at hand may be passed; missing ones are made from the
// paths.
bool isFolderParent(const QString& folder, const QStringList* folderComps, const QString& file,
                    const QStringList* fileComps);
bool isFolderParent(const QByteArray& folder, const std::vector<QByteArray>* folderComps, const QByteArray& file,
                    const std::vector<QByteArray>* fileComps);

// A name for a copy of `fileName` in `folder` that neither exists there (any
// kind of entry, a dangling link included) nor is among `takenPaths`, the
// destination paths given to earlier items of the same operation: the name
// itself, else "name 2.ext", "name 3.ext" and so on, shortened before the
// number to fit the longest name a folder allows (see NumberedName). A name
// that only starts with a dot has no extension (".bashrc" gives ".bashrc 2").
// The name is only proposed: whoever creates the file must still refuse to
// overwrite.
QString getNameForCopiedFile(const QString& fileName, const QString& folder, const QStringList& takenPaths);
// The same for names of raw bytes (any name the file system holds), asking
// `exists` whether an entry is at a path.
QByteArray getNameForCopiedFile(const QByteArray& fileName, const QByteArray& folder,
                                const QList<QByteArray>& takenPaths,
                                const std::function<bool(const QByteArray&)>& exists);

// Adds to `names` the user names met in `paths`: for each path at least two
// levels below `usersFolder`, the component right below it. A name already
// listed is skipped, and so is the current user's (the last component of
// `homeFolder`) unless `includeCurUser`. True when a name was added.
bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                             bool includeCurUser, const QString& homeFolder);
bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                             bool includeCurUser);

}  // namespace UtilmodPaths
