#pragma once

#include <QString>

// One hosted handler script: its installed name and the packed resource it
// is unpacked from.
struct AppleScript {
  QString nameInLibrary;
  QString bundleResourceName;
  QString bundleResourceExtension;

  // The installed file's name.
  QString installedFileName() const { return nameInLibrary + QStringLiteral(".scpt"); }
  // The packed resource's name.
  QString resourceFileName() const { return bundleResourceName + '.' + bundleResourceExtension; }
};
