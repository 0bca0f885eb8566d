/*
 * Makes a uniquely named folder under the base after clearing out those of gone runs, and removes
 * it on destruction.
 */
#include "BuildTreeFolder.h"

#include <stdlib.h>

#include <QDir>

#include "TempDir.h"
#include "TestRunLeftovers.h"

BuildTreeFolder::BuildTreeFolder(const QString& base) {
  QDir().mkpath(base);
  const std::string folder = base.toStdString();
  TestRunLeftovers::removeGoneRunFolders(folder);
  std::string pattern = TestRunLeftovers::temporaryFolderPattern(folder, "test");
  // mkdtemp fills in the name within pattern; on failure path_ stays empty.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

BuildTreeFolder::~BuildTreeFolder() {
  if (isValid()) TempDir::removeTree(path_);
}
