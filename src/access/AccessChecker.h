#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

class FolderSystemItem;

// The protected folders a scan may be refused, and which of them a scanned
// tree could not read.
class AccessChecker {
 public:
  std::vector<QByteArray> pathsToBeAccessed() const;
  bool shouldAskToGrantAccessForPath(const QByteArray& path) const;
  // Tilde forms, in the order of pathsToBeAccessed().
  QStringList inaccessibleFoldersIn(FolderSystemItem* root) const;
};
