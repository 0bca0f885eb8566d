/*
 * Takes the home folder and the decimal user id once, when the object is built.
 */
#include "scan/UserInfo.h"

#include "desktop/UserDatabase.h"
#include "foundation/PathsGenerator.h"

UserInfo::UserInfo() : homePath_(PathsGenerator::GetInstance().getHomeDirectory()) {
  if (const std::optional<unsigned> uid = UserDatabase::userIdWithEntry()) userID_ = QString::number(*uid);
}
