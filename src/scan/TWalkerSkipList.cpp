/*
 * Tells a walk which entries to leave out: a name counts only in the one folder under the home
 * directory it is paired with, so "Calendars" elsewhere is still walked. The folder paths are
 * joined once, at construction.
 */
#include "scan/TWalkerSkipList.h"

#include <QFile>

#include "runtime/PathBytes.h"
#include "scan/UserInfo.h"

namespace {

// Compares bytes exactly, so a folder path with a trailing slash does not match.
bool equals(const QByteArray& stored, std::string_view path) {
  return std::string_view(stored.constData(), static_cast<size_t>(stored.size())) == path;
}

}  // namespace

TWalkerSkipList::TWalkerSkipList() : TWalkerSkipList(QFile::encodeName(UserInfo().homePath())) {}

// The other two paths are joined from userLibraryPath_, which must therefore stay declared first.
TWalkerSkipList::TWalkerSkipList(const QByteArray& homePath)
    : userLibraryPath_(PathBytes::joined(homePath, "Library")),
      userApplicationSupportPath_(PathBytes::joined(userLibraryPath_, "Application Support")),
      userPreferencesPath_(PathBytes::joined(userLibraryPath_, "Preferences")) {}

bool TWalkerSkipList::isInExcludeListName(std::string_view name, std::string_view folderPath) const {
  // Cheap name test first: this runs for every entry of a walk.
  if (name == "Calendars") return equals(userLibraryPath_, folderPath);
  if (name == "AddressBook") return equals(userApplicationSupportPath_, folderPath);
  if (name == "com.apple.AddressBook.plist") return equals(userPreferencesPath_, folderPath);
  return false;
}
