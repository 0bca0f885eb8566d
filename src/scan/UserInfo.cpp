#include "scan/UserInfo.h"

#include "platform/UserDatabase.h"

UserInfo::UserInfo() : homePath_(UserDatabase::homeFolderPath()) {
  if (const std::optional<unsigned> uid = UserDatabase::userIdWithEntry()) userID_ = QString::number(*uid);
}
