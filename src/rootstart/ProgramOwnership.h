#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Whether programs that root is to run for a user can have been put there,
// or changed, only by root or by that user: every folder from / down to the
// programs' folder, and each program, belongs to one of them and is not
// writable by anyone else, and no symbolic link stands on the way. As the
// kernel's protected-links rule reasons, a sticky folder of root's (/tmp)
// lets others add entries but not rename or remove one of root's or the
// user's, so it passes (each entry below is checked on its own); and a
// group with no member but the user (the user's primary group, named as the
// user) is the user. A program can then only be the user's own or the
// system's, whoever else shares the machine; a build the user owns is
// trusted as far as the user's account is.
namespace ProgramOwnership {
// None when `folder` (an absolute path) and each of the programs `names` in
// it pass; a program that is missing passes, as there is nothing of it to
// run. Otherwise the first item that fails and why, in words for the user:
// what it is to the helper programs, which permission lets whom change it,
// and the chmod that takes it away.
std::optional<QString> refusal(const QByteArray& folder, const QList<QByteArray>& names, uid_t user);
}  // namespace ProgramOwnership
