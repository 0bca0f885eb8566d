#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class FolderSystemItem;
class PathsGenerator;

// The protected folders a scan may be refused, and which of them a scanned
// tree could not read. The fixed list is the user's Downloads, Desktop,
// Documents, Trash and mail attachments folders (leaving out any that is
// unknown, the home itself or a repeat) and then /root. Beyond the list,
// every other user's folder directly in the homes folder (the home's parent)
// counts as protected: on Linux those are what an ordinary user is shut out
// of.
class AccessChecker {
 public:
  // The user's folders as the running system knows them.
  AccessChecker();
  // The user's folders as `paths` knows them (it must outlive the checker).
  explicit AccessChecker(const PathsGenerator& paths);

  // The fixed list, in order.
  std::vector<QByteArray> pathsToBeAccessed() const;
  // True for a path written exactly as one of the fixed list, or exactly as
  // a folder directly in the homes folder other than the user's own home.
  bool shouldAskToGrantAccessForPath(const QByteArray& path) const;
  // Tilde forms of the protected folders the tree holds marked as refused:
  // the fixed list in its order, then the other homes in name order.
  QStringList inaccessibleFoldersIn(FolderSystemItem* root) const;

 private:
  QByteArray homeFolder() const;
  // The home's parent; empty when that is the volume root, where every
  // top-level folder would count.
  QByteArray homesFolder() const;
  QString tildeForm(const QByteArray& path) const;
  void appendRefusedHomes(FolderSystemItem* root, QStringList& folders) const;

  const PathsGenerator* paths_;
};
