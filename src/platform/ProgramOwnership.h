#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Whether programs that root is to run for a user can have been put there,
// or changed, only by root or by that user: every folder from / down to the
// programs' folder, and each program, belongs to one of them and is not
// writable by its group or by others (a sticky bit does not help), and no
// symbolic link stands on the way. A program can then only be the user's
// own or the system's, whoever else shares the machine.
namespace ProgramOwnership {
// None when `folder` (an absolute path) and each of the programs `names` in
// it pass; a program that is missing passes, as there is nothing of it to
// run. Otherwise the first item that fails and why, in words for the user.
std::optional<QString> refusal(const QByteArray& folder, const QList<QByteArray>& names, uid_t user);
}  // namespace ProgramOwnership
