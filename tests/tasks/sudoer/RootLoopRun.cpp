// Starts the root shell loop as the application does, through the real sudo,
// as whichever user starts it: the real-sudo tests start it as a throwaway
// sudoer. The password is the first line of standard input.
//
//   trevant-root-loop-run <folder>
//
// Not dumpable first, as the application is, it then writes its process id
// into <folder>/application, runs a first task in
// the loop (it writes the user it ran as into <folder>/first), then touches
// <folder>/first-done and waits for <folder>/go before it runs a second
// task (<folder>/second) in the same loop, ends the loop and prints
// "first=<performed> second=<performed>".
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "HostedRootLoop.h"
#include "runtime/NotificationCenter.h"
#include "runtime/ProcessDumpability.h"
#include "tasks/BashTaskFactory.h"
#include "tasks/RootTaskScript.h"

namespace {

QByteArray readPasswordLine() {
  QByteArray password;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) password.append(static_cast<char>(c));
  return password;
}

void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(text);
}

QByteArray userInto(const QString& path) { return "id -u > '" + QFile::encodeName(path) + "'\n"; }

// Calls `then` on the main thread once `condition` holds.
void whenTrue(std::function<bool()> condition, std::function<void()> then) {
  if (condition()) return then();
  QTimer::singleShot(20, [condition, then] { whenTrue(condition, then); });
}

}  // namespace

int main(int argc, char** argv) {
  // As the application's main does, before anything else.
  ProcessDumpability::forbid();
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QFile::decodeName(argv[1]);
  writeFile(folder + "/application", QByteArray::number(getpid()) + '\n');
  NotificationCenter notifications;
  // "/" holds no stand-ins: the loop copies none.
  HostedRootLoop loop(
      QStringLiteral("/usr/bin/sudo"), [password = readPasswordLine()] { return std::optional(password); },
      folder + "/work", notifications, BashSudoLauncher::kIdleTime, QStringLiteral("/"));
  bool first = false;
  auto run = [&loop](const QByteArray& text, std::function<void(bool)> then) {
    BashTaskFactory factory(std::make_shared<RootTaskScript>(text));
    factory.completion = [then](const BashTaskExecutionResult& result) { then(result.taskPerformed); };
    factory.run(*loop.manager);
  };
  run(userInto(folder + "/first"), [&](bool performed) {
    first = performed;
    writeFile(folder + "/first-done", {});
    whenTrue([&] { return QFileInfo::exists(folder + "/go"); }, [&] { run(userInto(folder + "/second"), [&](bool second) {
                                                                        std::printf("first=%d second=%d\n", int(first), int(second));
                                                                        notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
                                                                        whenTrue([&] { return !loop.anyRunning(); }, [&] { app.exit(0); });
                                                                      }); });
  });
  return app.exec();
}
