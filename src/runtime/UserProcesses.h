#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <vector>

// The processes of the user running this program, read from /proc.
namespace UserProcesses {
// The processes owned by this user whose command name (/proc/<pid>/comm, the
// kernel's name of the program, at most 15 bytes) equals one of `names`
// exactly, in the order /proc lists them.
std::vector<pid_t> named(const QList<QByteArray>& names);
}  // namespace UserProcesses
