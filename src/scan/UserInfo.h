#pragma once

#include <QString>

// The user running the process, from the user database.
class UserInfo {
 public:
  UserInfo();
  // The user id as decimal text; empty when the database has no entry.
  const QString& userID() const { return userID_; }
  const QString& homePath() const { return homePath_; }

 private:
  QString userID_;
  QString homePath_;
};
