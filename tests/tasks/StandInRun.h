#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What a script run with our stand-ins came to.
struct StandInRun {
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
};

// Runs script text under real bash with only our stand-ins and the system's
// folders on PATH, in `home` (its HOME, working folder, and data and
// configuration folders), as uid:gid when `user` is given (the tests run as
// root) and as this process otherwise.
struct StandInUser {
  uid_t uid;
  gid_t gid;
};
StandInRun runWithStandIns(const QByteArray& script, const QString& home, std::optional<StandInUser> user = {});

// The stand-ins' folder a run as `user` finds them in: the build's own for
// this process, a copy other users can reach for another user (empty, with
// the reason in `why`, when none could be made).
QString standInsFolderFor(const std::optional<StandInUser>& user, QString* why);

// Runs one stand-in (by its name in the stand-ins' folder) with `arguments`
// handed over byte for byte, through runWithStandIns: on the command line,
// or for the root-side helpers (trevant-trash, trevant-remove, which take
// no arguments) on standard input, each ended by a NUL byte.
StandInRun runStandIn(const QByteArray& program, const QList<QByteArray>& arguments, const QString& home,
                      std::optional<StandInUser> user = {});
// Words as the root-side helpers read them: each ended by a NUL byte.
QByteArray helperInput(const QList<QByteArray>& words);
