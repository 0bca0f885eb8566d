#include "platform/UserDatabase.h"

#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <vector>

namespace {

QString homeFromPasswordEntry() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  size_t bufferSize = suggested > 0 ? static_cast<size_t>(suggested) : 16384;
  // The entry may not fit the suggested size; grow until it does.
  for (int attempt = 0; attempt < 6; ++attempt, bufferSize *= 4) {
    std::vector<char> buffer(bufferSize);
    passwd entry{};
    passwd* found = nullptr;
    int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) {
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
      return {};
    }
    return QFile::decodeName(QByteArray(found->pw_dir));
  }
  return {};
}

}  // namespace

namespace UserDatabase {

QString homeFolderPath() {
  QString home = homeFromPasswordEntry();
  if (home.isEmpty()) {
    home = QFile::decodeName(qgetenv("HOME"));
  }
  return home;
}

}  // namespace UserDatabase
