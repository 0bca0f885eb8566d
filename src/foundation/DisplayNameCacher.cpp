/*
 * Answers display names through a cache filled from a source function, by default the platform
 * lookup; simplified mode bypasses that cache.
 */
#include "foundation/DisplayNameCacher.h"

#include "files/FileDisplayName.h"

DisplayNameCacher& DisplayNameCacher::shared() {
  // Built on first use, and C++ makes this initialisation thread-safe.
  static DisplayNameCacher instance;
  return instance;
}

DisplayNameCacher::DisplayNameCacher() : DisplayNameCacher(&FileDisplayName::displayNameAtPath) {}

DisplayNameCacher::DisplayNameCacher(DisplayNameSource source) : cache_(std::move(source)) {}

QString DisplayNameCacher::displayNameAtPath(const QString& path) {
  if (useSimplified()) return FileDisplayName::lastPathComponent(path);
  return cache_.value(path);
}
