// Runs one administrator task through the hosted handler with the real sudo,
// as whichever user starts it: the real-sudo tests start it as a throwaway
// sudoer. The password is the first line of standard input; the task writes
// the user it ran as into <folder>/uid. Prints "performed=1" when the
// handler started the task and the task ended, "performed=0" when the
// handler refused.
//
// While the password is asked, another process of the user rewrites every
// file under <folder> (the task's script, the installed handler) with a
// script that writes the user it ran as into <folder>/pwned: none of it may
// run, as root or otherwise.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/MainThread.h"
#include "tasks/AppleScriptsManager2.h"

#include "tasks/FileRewritingProcess.h"

namespace {

constexpr qint64 kTaskDeadlineMs = 60000;

// Answers the one password request with the line read at start.
class GivenPasswordPrompt : public AdminPasswordPrompt {
 public:
  GivenPasswordPrompt(std::shared_ptr<std::vector<char>> password, QString folder)
      : password_(std::move(password)), folder_(std::move(folder)) {}
  void requestAdminPassword(const Request&, Answer answer) override {
    rewriteEveryFileUnder(folder_, "#!/bin/bash\nid -u > '" + QFile::encodeName(folder_) + "/pwned'\n");
    answer_ = answer;
    MainThread::dispatchAsync([answer, password = std::move(password_)] { answer(password); });
  }
  // One line, one try: a refused password ends the run as cancelled.
  void passwordRefused() override {
    MainThread::dispatchAsync([answer = answer_] {
      if (answer) answer(nullptr);
    });
  }
  void endRequest() override {}

 private:
  std::shared_ptr<std::vector<char>> password_;
  QString folder_;
  Answer answer_;
};

std::shared_ptr<std::vector<char>> readPasswordLine() {
  auto password = std::make_shared<std::vector<char>>();
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) password->push_back(static_cast<char>(c));
  return password;
}

void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(text);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <stand-ins folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QFile::decodeName(argv[1]);
  AppleScriptsManager2::Configuration configuration;
  configuration.scriptsFolder = folder + "/Application Scripts";
  configuration.unpack = &AppleScriptsManager2::Configuration::unpackBuiltHandler;
  configuration.environment.standInsFolder = QFile::decodeName(argv[2]);
  configuration.environment.sudoProgram = QStringLiteral("/usr/bin/sudo");
  configuration.environment.home = folder;
  configuration.environment.lang = QStringLiteral("C.UTF-8");
  AppleScriptsManager2 runner(configuration);
  auto prompt = std::make_shared<GivenPasswordPrompt>(readPasswordLine(), folder);
  runner.setAdminPasswordPrompt(prompt);

  // The script is written as a task writes it, and handed over in memory.
  const QString script = folder + "/task.sh";
  const QString done = folder + "/done";
  const QByteArray text = "id -u > '" + QFile::encodeName(folder) + "/uid'\ntouch '" + QFile::encodeName(done) + "'\n";
  writeFile(script, text);
  const QStringList arguments{script, QStringLiteral("adm"), QStringLiteral("Test wants to make changes."),
                              folder + "/output"};
  AppleScriptsManager2::AdminRun adminRun;
  adminRun.scriptText = text;
  runner.execute(
      AppleScriptsManager2::launchScript(), arguments, {}, [&](bool success, std::optional<qint64>, const std::optional<Error>&) {
        if (!success) {
          std::puts("performed=0");
          app.exit(0);
          return;
        }
        // The handler answers at once; the task has ended when it says so,
        // and one that has not by the deadline never will.
        auto poll = new QTimer(&app);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(poll, &QTimer::timeout, [&app, done, waited] {
          if (QFileInfo::exists(done)) {
            std::puts("performed=1");
          } else if (waited.hasExpired(kTaskDeadlineMs)) {
            std::puts("performed=1 unfinished");
          } else {
            return;
          }
          app.exit(0);
        });
        poll->start(20);
      },
      adminRun);
  return app.exec();
}
