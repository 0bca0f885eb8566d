#include "access/AccessChecker.h"

std::vector<QByteArray> AccessChecker::pathsToBeAccessed() const { return {}; }

bool AccessChecker::shouldAskToGrantAccessForPath(const QByteArray&) const { return false; }

QStringList AccessChecker::inaccessibleFoldersIn(FolderSystemItem*) const { return {}; }
