// Moves, copies or trashes the items named on the command line through the
// Selected list's commands and the real performers, as the application does
// for a menu command or once the review sheet's button is pressed, and
// prints one line per item and a last line of counts:
//   OK <path>
//   WARN <path> :: <its warning>
//   FAIL <path> :: <error>
//   items=N ok=N failed=N
// (ok counts the items done, those with a warning included).
// Each item's identity is the one a scan of its folder read, as the
// application's scan reads it; the review then refuses an item whose path
// holds another object by then. With --tree FOLDER, FOLDER is scanned
// first as the window scans it, the items inside it are taken from that
// scan, every change the window makes to its trees after the run is made to
// that tree (its diagram's cut animation run to its end at once), and a
// last line gives the tree's total:
//   tree_bytes=N
// With --pause, the program prints the line "scanned" once the scans are
// done and waits for a line on standard input before it reviews and acts.
// The settings are the application's: the folders the transfers touch are
// recorded, and what a killed run left in them is swept first, as at the
// application's start. Items the Trash refuses are retried as root through
// the root shell loop and the real sudo, the password read from the
// terminal when sudo wants one. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
//
// usage: bench_transfer [--pause] [--tree FOLDER] move DEST SOURCE... | copy DEST SOURCE... | trash SOURCE...
#include <QApplication>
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

#include "DiagramTreeHost.h"
#include "EventLoop.h"
#include "HeadlessScan.h"
#include "HostedRootLoop.h"
#include "TempDir.h"
#include "TerminalPassword.h"
#include "operations/CollectionAction.h"
#include "operations/FinderRemoverEnvironment.h"
#include "operations/OperationItem.h"
#include "operations/OperationResult.h"
#include "operations/OperationsManager.h"
#include "operations/WarningMessage.h"
#include "runtime/NotificationCenter.h"
#include "runtime/PathBytes.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedListAccess.h"
#include "settings/UserDefaults.h"
#include "tasks/MoveToTrashUsingShellBashScript.h"
#include "transfer/TransferFolders.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// How long the root loop may take to end once told.
constexpr int kLoopEndMs = 30000;

constexpr char kUsageText[] =
    "usage: bench_transfer [--pause] [--tree FOLDER] move DEST SOURCE... | copy DEST SOURCE... | trash SOURCE...\n";

struct CommandLine {
  bool pause = false;
  QByteArray tree;  // empty: no tree
  CollectionAction action = CollectionAction::remove;
  QByteArray destination;  // empty for trash
  std::vector<QByteArray> sources;
};

// A path as given, made absolute against the working folder; its bytes are
// kept as they are.
QByteArray absolute(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

// Read from the raw arguments, before any application object exists.
std::optional<CommandLine> parse(int argc, char** argv) {
  std::vector<QByteArray> words(argv + 1, argv + argc);
  CommandLine line;
  size_t at = 0;
  for (; at < words.size() && words[at].startsWith("--"); ++at) {
    if (words[at] == "--pause") {
      line.pause = true;
    } else if (words[at] == "--tree" && at + 1 < words.size()) {
      line.tree = absolute(words[++at]);
    } else {
      return std::nullopt;
    }
  }
  if (at == words.size()) return std::nullopt;
  const QByteArray verb = words[at++];
  if (verb == "move" || verb == "copy") {
    line.action = verb == "move" ? CollectionAction::move : CollectionAction::copy;
    if (at + 2 > words.size()) return std::nullopt;
    line.destination = absolute(words[at++]);
  } else if (verb != "trash" || at == words.size()) {
    return std::nullopt;
  }
  for (; at < words.size(); ++at) line.sources.push_back(absolute(words[at]));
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

// The item a scan read at `path`: the tree's when the path lies in it, else
// the one the scan of its folder read; an item no scan found stands as a
// node of its own, in a tree `kept` keeps.
FileSystemItem* scannedItem(const FolderScans& scans, FolderSystemItem* tree, const QByteArray& path,
                            std::vector<std::shared_ptr<ItemTree>>& kept) {
  if (tree) {
    if (FileSystemItem* item = FolderPathSearch::getItemByFilePath(tree, path); item && item != tree) return item;
  }
  const HeadlessScan& scan = scans.at(PathBytes::parentPath(path));
  const QByteArray name = PathBytes::lastComponent(path);
  for (FileSystemItem* child : scan.root->childrenArray()) {
    if (child->relativePath() == name) return child;
  }
  auto own = ItemTree::create();
  auto* item = FolderSystemItem::initWithPathSizeNoParent(own->mainArena(), path.toStdString(), nullptr, 0, 0, false,
                                                          false);
  own->setRoot(item);
  kept.push_back(std::move(own));
  return item;
}

// The Selected list of a run started by a command on its items: it holds
// none of them.
class EmptySelectedList : public SelectedListAccess {
 public:
  std::vector<FileSystemItem*> items() const override { return {}; }
  int64_t getCollectedCount() const override { return 0; }
  bool isFilePathInCollection(const QByteArray&) const override { return false; }
  bool addItemsToCollection(const std::vector<FileSystemItem*>&) override { return false; }
  void removeFromCollectionItems(const std::vector<FileSystemItem*>&) override {}
  void cleanRemovedFilesFromCollection(const QList<QByteArray>&) override {}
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
  const std::optional<CommandLine> line = parse(argc, argv);
  if (!line) {
    std::fputs(kUsageText, stderr);
    return kUsage;
  }
  // The Selected list's commands and the diagram are the window's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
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

  std::optional<HeadlessScan> tree;
  if (!line->tree.isEmpty()) tree = scanHeadless(line->tree);
  FolderSystemItem* treeRoot = tree ? tree->root : nullptr;
  std::vector<QByteArray> outsideTheTree;
  for (const QByteArray& source : line->sources) {
    if (!treeRoot || !FolderPathSearch::getItemByFilePath(treeRoot, source)) outsideTheTree.push_back(source);
  }
  const FolderScans scans = scanFoldersOf(outsideTheTree);
  if (line->pause) {
    std::puts("scanned");
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
  }
  std::vector<std::shared_ptr<ItemTree>> ownTrees;
  std::vector<FileSystemItem*> chosen;
  for (const QByteArray& source : line->sources) chosen.push_back(scannedItem(scans, treeRoot, source, ownTrees));

  EmptySelectedList list;
  const std::shared_ptr<SelectedCommands> commands = SelectedCommands::create(list);
  std::shared_ptr<DiagramTreeHost> window;
  if (treeRoot) {
    window = std::make_shared<DiagramTreeHost>(treeRoot);
    commands->setHost(window);
  }
  commands->setFolderPanel([destination = line->destination](const QString&, const QString&, const QByteArray&) {
    return std::optional<QByteArray>(destination);
  });
  // An alert would wait for a click: it is told and answered as cancelled.
  commands->setAlertRunner([](const SelectedAlertRequest& request) {
    std::fprintf(stderr, "alert: %s\n", request.messageText.toLocal8Bit().constData());
    return SelectedAlertAnswer{};
  });
  commands->performAction(line->action, chosen, false);
  OperationsManager::Items items;
  if (commands->operationsManager()) items = commands->operationsManager()->items();
  while (commands->operationsManager()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  int succeeded = 0;
  for (const auto& item : items) {
    const OperationResult state = item->state();
    if (state.isSuccess()) {
      ++succeeded;
      // Done, but with something the user must know (an item in the Trash
      // she cannot empty whole, a new name): never a bare OK.
      if (const WarningMessage* warning = state.warning())
        printLine("WARN", item->path(), warning->message.toLocal8Bit());
      else
        printLine("OK", item->path());
    } else {
      const Error* error = state.error();
      printLine("FAIL", item->path(), error ? error->localizedDescription.toLocal8Bit() : QByteArray("not performed"));
    }
  }
  const int failed = int(line->sources.size()) - succeeded;
  std::printf("items=%zu ok=%d failed=%d\n", line->sources.size(), succeeded, failed);
  if (treeRoot) std::printf("tree_bytes=%lld\n", static_cast<long long>(treeRoot->gettotalsize()));
  std::fflush(stdout);

  notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
  if (!processEventsUntil([&] { return !loop.anyRunning(); }, kLoopEndMs))
    std::fprintf(stderr, "the root loop did not end\n");
  FinderRemoverEnvironment::setStandard({});
  return failed == 0 ? 0 : kFailed;
}
