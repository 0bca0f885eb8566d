#pragma once

#include <QString>
#include <optional>

// The user's entry in the system's user database (getpwuid_r of the real
// user id of the process).
namespace UserDatabase {
// The home folder the database records; $HOME when the database has no
// entry or an empty one; empty when neither is known.
QString homeFolderPath();
// The login name the database records; $USER when the database has no
// entry or an empty one; empty when neither is known.
QString userName();
// The user id, when the database has an entry for it.
std::optional<unsigned> userIdWithEntry();
}  // namespace UserDatabase
