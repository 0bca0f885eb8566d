#pragma once

#include <QString>

// The user's entry in the system's user database.
namespace UserDatabase {
// The home folder of the user running the process as the user database
// records it (getpwuid_r of the real user id); $HOME when the database has
// no entry or an empty one; empty when neither is known.
QString homeFolderPath();
}  // namespace UserDatabase
