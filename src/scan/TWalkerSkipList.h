#pragma once

#include <QByteArray>
#include <string_view>

// Names in the user's Library that a walk does not enter: the calendar and
// address book stores, which the system guards for privacy.
class TWalkerSkipList {
 public:
  TWalkerSkipList();
  explicit TWalkerSkipList(const QByteArray& homePath);

  // Whether `name`, found in the folder `folderPath`, is to be skipped.
  bool isInExcludeListName(std::string_view name, std::string_view folderPath) const;

 private:
  QByteArray userLibraryPath_;
  QByteArray userApplicationSupportPath_;
  QByteArray userPreferencesPath_;
};
