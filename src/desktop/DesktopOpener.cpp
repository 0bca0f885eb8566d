#include "desktop/DesktopOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace {

// Hands the answer on once: the grace timer and the end of the process may
// both come.
class Answer {
 public:
  explicit Answer(DesktopOpener::Completion done) : done_(std::move(done)) {}
  void give(bool opened) {
    if (given_) return;
    given_ = true;
    if (done_) done_(opened);
  }

 private:
  DesktopOpener::Completion done_;
  bool given_ = false;
};

void answerLater(const std::shared_ptr<Answer>& answer, bool opened) {
  QTimer::singleShot(0, [answer, opened] { answer->give(opened); });
}

// The process outlives the grace time when the handler stays in the
// foreground; it deletes itself when it ends, and is never killed here.
QProcess* makeProcess(const QString& program, const QUrl& url) {
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  // No pipe of ours is left to a handler that outlives us: what it prints
  // goes where ours goes.
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  return process;
}

}  // namespace

namespace DesktopOpener {

void open(const QUrl& url, Completion done, std::chrono::milliseconds graceTime) {
  auto answer = std::make_shared<Answer>(std::move(done));
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kProgram));
  if (program.isEmpty()) {
    answerLater(answer, false);
    return;
  }
  QProcess* process = makeProcess(program, url);
  QObject::connect(process, &QProcess::finished, process, [process, answer](int code, QProcess::ExitStatus status) {
    answer->give(status == QProcess::NormalExit && code == 0);
    process->deleteLater();
  });
  auto* grace = new QTimer(process);
  grace->setSingleShot(true);
  QObject::connect(grace, &QTimer::timeout, process, [answer] { answer->give(true); });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, grace, answer](QProcess::ProcessError error) {
    // Every other error is followed by finished().
    if (error != QProcess::FailedToStart) return;
    // This may come from within start(): the answer still waits for the
    // event loop.
    grace->stop();
    answerLater(answer, false);
    process->deleteLater();
  });
  grace->start(graceTime);
  process->start();
}

}  // namespace DesktopOpener
