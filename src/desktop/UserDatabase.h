#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>
#include <vector>

// The user's entry in the system's user database (getpwuid_r of the real
// user id of the process).
namespace UserDatabase {
// The home folder the database records; $HOME when the database has no
// entry or an empty one; empty when neither is known.
QString homeFolderPath();
// The home folder the database itself records; none when it has no entry
// for the user or the entry's home field is empty.
std::optional<QString> recordedHomeFolderPath();
// The login name the database records; $USER when the database has no
// entry or an empty one; empty when neither is known.
QString userName();
// The user id, when the database has an entry for it.
std::optional<unsigned> userIdWithEntry();
// The groups a process acting as user `uid` with primary group `gid` has:
// `gid` and the groups the database lists the user in; `gid` alone for a
// uid without an entry.
std::vector<gid_t> groupsOf(uid_t uid, gid_t gid);
// The user's private group: the primary group, when it is named as the user
// and no one else belongs to it (as a listed member or by its primary
// group); none otherwise.
std::optional<gid_t> privateGroupOf(uid_t uid);
// The home folders the database records for people's accounts (user ids
// from 1000 on, nobody aside), in the database's order.
std::vector<QString> peoplesHomeFolderPaths();
// The group's name; its number when the database has no entry for it.
QString groupName(gid_t gid);
}  // namespace UserDatabase
