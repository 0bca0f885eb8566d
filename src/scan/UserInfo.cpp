#include "scan/UserInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/UserDatabase.h"

UserInfo::UserInfo() : homePath_(UserDatabase::homeFolderPath()) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    userID_ = QString::number(found->pw_uid);
  }
}
