/*
 * Checks that UserDatabase takes the home folder, name and id from the system's user entry, and
 * that home and name fall back to HOME and USER when there is none. The second case needs a
 * process running under an id without an entry, so answerAsUser forks a child, switches its user
 * and reads the answer back through a pipe.
 */
#include "desktop/UserDatabase.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <string>

namespace {

// Runs `work` in a child process that has switched to `uid`, with the
// environment variable `name` set to `value` (unset for null), and returns
// what it wrote as its answer.
std::string answerAsUser(uid_t uid, const char* name, const char* value, QString (*work)()) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The group goes first, because a process that has given up root may no longer change it.
    // Setting the real, effective and saved ids together leaves no way back.
    if (setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0) _exit(2);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
    QByteArray answer = work().toUtf8();
    ssize_t written = write(pipeEnds[1], answer.constData(), answer.size());
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program.
    _exit(written == answer.size() ? 0 : 3);
  }
  // The read loop ends only when no write end is open any more, so the parent has to close its own
  // copy.
  close(pipeEnds[1]);
  std::string answer;
  char buffer[256];
  ssize_t count;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, count);
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after reading: a child blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  // A text of its own, since an empty answer is a valid result that the tests expect.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return answer;
}

}  // namespace

TEST(UserDatabase, HomeNameAndIdComeFromTheUserDatabaseNotTheEnvironment) {
  passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedUser = qgetenv("USER");
  qputenv("HOME", "/somewhere/else");
  qputenv("USER", "somebody-else");
  const QString home = UserDatabase::homeFolderPath();
  const QString name = UserDatabase::userName();
  qputenv("HOME", savedHome);
  qputenv("USER", savedUser);
  EXPECT_EQ(home, QFile::decodeName(entry->pw_dir));
  EXPECT_EQ(name, QFile::decodeName(entry->pw_name));
  EXPECT_EQ(UserDatabase::userIdWithEntry(), std::optional<unsigned>(getuid()));
}

TEST(UserDatabase, UserWithoutAnEntryFallsBackToTheEnvironment) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to a user without an entry needs root";
  const uid_t unknownUser = 54321;
  if (getpwuid(unknownUser) != nullptr) GTEST_SKIP() << "uid 54321 has an entry here";
  EXPECT_EQ(answerAsUser(unknownUser, "HOME", "/home/from-environment", &UserDatabase::homeFolderPath),
            "/home/from-environment");
  EXPECT_EQ(answerAsUser(unknownUser, "HOME", nullptr, &UserDatabase::homeFolderPath), "");
  EXPECT_EQ(answerAsUser(unknownUser, "USER", "from-environment", &UserDatabase::userName), "from-environment");
  EXPECT_EQ(answerAsUser(unknownUser, "USER", nullptr, &UserDatabase::userName), "");
  // Only text travels through the pipe, so a missing id becomes "none". The lambda captures
  // nothing and therefore converts to the plain function pointer that answerAsUser takes.
  auto idText = [] {
    const std::optional<unsigned> uid = UserDatabase::userIdWithEntry();
    return uid ? QString::number(*uid) : QStringLiteral("none");
  };
  EXPECT_EQ(answerAsUser(unknownUser, "USER", nullptr, idText), "none");
}
