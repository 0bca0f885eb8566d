#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A new run of this test program, started by one of its tests: a whole test
// program of its own (its own run, folders and session bus) that runs the
// tests `filter` selects, with its output on this program's.
class NewTestRun {
 public:
  static void start(QProcess& run, const QProcessEnvironment& environment, const QString& filter);
  // Starts it and waits for its end, at most a minute: whether it ended by
  // itself with exit status 0.
  static bool passes(const QProcessEnvironment& environment, const QString& filter);
  // Runs the tests `filter` selects in a new run under each temporary folder
  // (TMPDIR) a machine may give: one only its user (root) may enter, as
  // pam_tmpdir makes one; one of root's that others may enter but not write,
  // as a ~/tmp made with the usual umask or a build machine's; one everyone
  // may write, as /tmp; and one whose path leaves no room for a socket
  // address. Answers, one a line, those under which a test failed or
  // skipped.
  static QStringList temporaryFoldersFailing(const QString& filter);
};
