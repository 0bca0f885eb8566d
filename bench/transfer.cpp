// Moves, copies or trashes the items named on the command line through the
// real performers, as the application does once the review sheet's button
// is pressed, and prints one line per item and a last line of counts:
//   OK <path>
//   FAIL <path> :: <error>
//   items=N ok=N failed=N
// Each item's identity is the one a scan of its folder read, as the
// application's scan reads it; the review then refuses an item whose path
// holds another object by then. With --pause, the program prints the line
// "scanned" once the scans are done and waits for a line on standard input
// before it reviews and acts. The settings are the application's:
// the folders the transfers touch are recorded, and what a killed run left
// in them is swept first, as at the application's start. Items the Trash
// refuses are retried as root through the root shell loop and the real
// sudo, the password read from the terminal when sudo wants one.
//
// usage: bench_transfer [--pause] move DEST SOURCE... | copy DEST SOURCE... | trash SOURCE...
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "HeadlessScan.h"
#include "HostedRootLoop.h"
#include "TempDir.h"
#include "TerminalPassword.h"
#include "foundation/PathsGenerator.h"
#include "operations/CollectionAction.h"
#include "operations/FinderRemoverEnvironment.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformer.h"
#include "operations/OperationPerformerBuilder.h"
#include "operations/OperationPerformerListener.h"
#include "platform/NotificationCenter.h"
#include "platform/PathBytes.h"
#include "platform/TransferFolders.h"
#include "platform/UserDefaults.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "tasks/MoveToTrashUsingShellBashScript.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// How long the root loop may take to end once told.
constexpr int kLoopEndMs = 30000;

struct CommandLine {
  bool pause = false;
  CollectionAction action = CollectionAction::remove;
  QByteArray destination;
  std::vector<QByteArray> sources;
};

// A path as given, made absolute against the working folder; its bytes are
// kept as they are.
QByteArray absolute(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

std::optional<CommandLine> parse(QStringList arguments, char** argv) {
  CommandLine line;
  if (arguments.value(1) == QLatin1String("--pause")) {
    line.pause = true;
    arguments.removeAt(1);
    ++argv;
  }
  const QString verb = arguments.value(1);
  int first = 2;
  if (verb == QLatin1String("move") || verb == QLatin1String("copy")) {
    line.action = verb == QLatin1String("move") ? CollectionAction::move : CollectionAction::copy;
    if (arguments.size() < 4) return std::nullopt;
    line.destination = absolute(argv[2]);
    first = 3;
  } else if (verb == QLatin1String("trash")) {
    if (arguments.size() < 3) return std::nullopt;
    line.destination = QFile::encodeName(PathsGenerator::GetInstance().buildTrashDirectory());
  } else {
    return std::nullopt;
  }
  for (int at = first; at < arguments.size(); ++at) line.sources.push_back(absolute(argv[at]));
  return line;
}

// The scanned folders that hold the sources, each scanned once; the scans
// keep their trees alive.
using FolderScans = std::map<QByteArray, HeadlessScan>;

FolderScans scanFoldersOf(const std::vector<QByteArray>& sources) {
  FolderScans scans;
  for (const QByteArray& source : sources) {
    const QByteArray folder = PathBytes::parentPath(source);
    if (!scans.contains(folder)) scans.emplace(folder, scanHeadless(folder));
  }
  return scans;
}

// The item the scan of its folder read at `path`, reviewed now; an item the
// scan did not find stands as a node of its own, which no scan read.
std::shared_ptr<OperationItem> reviewedItem(const FolderScans& scans, const QByteArray& path) {
  const HeadlessScan& scan = scans.at(PathBytes::parentPath(path));
  const QByteArray name = PathBytes::lastComponent(path);
  for (FileSystemItem* child : scan.root->childrenArray()) {
    if (child->relativePath() == name) {
      return std::make_shared<OperationItem>(ItemRef(scan.root->owningTree()->shared_from_this(), child),
                                             std::weak_ptr<CollectionAccessProtocol>());
    }
  }
  auto tree = ItemTree::create();
  auto* item = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), path.toStdString(), nullptr, 0, 0,
                                                          false, false);
  tree->setRoot(item);
  return std::make_shared<OperationItem>(ItemRef(tree, item), std::weak_ptr<CollectionAccessProtocol>());
}

// Quits the event loop once the run has completed.
class CompletionListener : public OperationPerformerListener {
 public:
  void didUpdateProgress(OperationPerformer&, double) override {}
  void didComplete(const std::vector<std::shared_ptr<OperationItem>>&, const QList<QByteArray>&,
                   const QList<QByteArray>&) override {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
};

void printLine(const char* verdict, const QByteArray& path, const QByteArray& error = {}) {
  std::fwrite(verdict, 1, std::strlen(verdict), stdout);
  std::fputc(' ', stdout);
  std::fwrite(path.constData(), 1, size_t(path.size()), stdout);
  if (!error.isEmpty()) {
    std::fputs(" :: ", stdout);
    std::fwrite(error.constData(), 1, size_t(error.size()), stdout);
  }
  std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::optional<CommandLine> line = parse(QCoreApplication::arguments(), argv);
  if (!line) {
    std::fprintf(stderr, "usage: bench_transfer [--pause] move DEST SOURCE... | copy DEST SOURCE... | trash SOURCE...\n");
    return kUsage;
  }
  UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(JsonFileUserDefaults::defaultFilePath()));
  TransferFolders::sweepRecorded();

  // The retry as root, as the application runs it: the Trash script in the
  // root shell loop, started through the real sudo. Its folder is the
  // wrapper's (removed when the wrapper ends, also after this program is
  // killed), or one of its own when the program is run by itself.
  std::optional<TempDir> ownWork;
  QString work = qEnvironmentVariable("TREVANT_BENCH_WORK");
  if (work.isEmpty()) work = ownWork.emplace().qpath();
  NotificationCenter notifications;
  HostedRootLoop loop(TerminalPassword::kSudo, TerminalPassword::read, work, notifications);
  FinderRemoverEnvironment environment;
  environment.tasksManager = loop.manager;
  environment.bringPasswordPromptForward = [] { return false; };
  environment.makeTrashScript = [](ChosenItems items) -> std::shared_ptr<BashScript> {
    return std::make_shared<MoveToTrashUsingShellBashScript>(std::move(items));
  };
  FinderRemoverEnvironment::setStandard(environment);

  const FolderScans scans = scanFoldersOf(line->sources);
  if (line->pause) {
    std::puts("scanned");
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
  }
  std::vector<std::shared_ptr<OperationItem>> items;
  for (const QByteArray& source : line->sources) items.push_back(reviewedItem(scans, source));
  const std::shared_ptr<OperationPerformer> performer =
      OperationPerformerBuilder::makePerformer(line->action, line->destination);
  // Performers hold their listener weakly.
  const auto listener = std::make_shared<CompletionListener>();
  performer->perform(items, listener);
  QCoreApplication::exec();

  int succeeded = 0;
  for (const auto& item : items) {
    const OperationResult state = item->state();
    if (state.isSuccess()) {
      ++succeeded;
      printLine("OK", item->path());
    } else {
      const Error* error = state.error();
      printLine("FAIL", item->path(), error ? error->localizedDescription.toLocal8Bit() : QByteArray("not performed"));
    }
  }
  const int failed = int(items.size()) - succeeded;
  std::printf("items=%zu ok=%d failed=%d\n", items.size(), succeeded, failed);
  std::fflush(stdout);

  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  if (!processEventsUntil([&] { return !loop.anyRunning(); }, kLoopEndMs))
    std::fprintf(stderr, "the root loop did not end\n");
  FinderRemoverEnvironment::setStandard({});
  return failed == 0 ? 0 : kFailed;
}
