// Moves the 100,000 files of a generated tree (TreeGenerator.h) to the Trash
// as 100,000 items through the remove performer, against `rm -rf` of an
// identical tree, and straight through FreedesktopTrash on four threads on a
// third. Prints one line:
// items=N ours_s=S rm_s=S ratio=R direct_s=S direct_ratio=R
// ours_s and ratio are "none" when the performer did not complete. The trees
// and the private home trash go in a new folder under FOLDER (default /tmp).
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>

#include "TrashBench.h"
#include "TreeGenerator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  NotificationCenter notifications;
  QByteArray pattern = (argc > 1 ? QByteArray(argv[1]) : QByteArray("/tmp")) + "/trevant-bench-remove-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot make a folder under %s\n", argc > 1 ? argv[1] : "/tmp");
    return 2;
  }
  const QByteArray work = pattern;
  for (const char* name : {"/ours", "/rm", "/direct"}) {
    TreeGenerator::Made made;
    std::string error;
    if (!TreeGenerator::make((work + name).toStdString(), {100000, 7, 20}, made, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::error_code ignored;
      std::filesystem::remove_all(work.constData(), ignored);
      return 2;
    }
  }

  const std::optional<double> rm = TrashBench::runTool(QStringLiteral("rm"), QStringList{QStringLiteral("-rf"), QFile::decodeName(work + "/rm")});
  if (!rm) std::fprintf(stderr, "rm -rf failed\n");

  TrashBench::useDataHome(work + "/direct-data");
  TrashBench::ScannedFolder direct = TrashBench::scan(work + "/direct");
  const std::vector<QByteArray> directPaths = TrashBench::pathsOf(TrashBench::fileItems(direct.root));
  const TrashBench::DirectRun directRun = TrashBench::trashDirectly(directPaths);

  TrashBench::useDataHome(work + "/ours-data");
  TrashBench::ScannedFolder ours = TrashBench::scan(work + "/ours");
  std::vector<std::shared_ptr<OperationItem>> items = TrashBench::fileItems(ours.root);
  const size_t count = items.size();
  const int allowed = std::max(30, static_cast<int>(10 * rm.value_or(5)));
  const TrashBench::PerformerRun run = TrashBench::runRemovePerformer(std::move(items), allowed);

  if (directRun.failed || (run.seconds >= 0 && static_cast<size_t>(run.removed) != count)) {
    std::fprintf(stderr, "not every file went: direct failed %d, performer removed %lld of %zu\n", directRun.failed,
                 static_cast<long long>(run.removed), count);
  }
  const double rmSeconds = rm.value_or(-1);
  char oursFigures[64] = "ours_s=none ratio=none";
  if (run.seconds >= 0) std::snprintf(oursFigures, sizeof oursFigures, "ours_s=%.3f ratio=%.2f", run.seconds, run.seconds / rmSeconds);
  std::printf("items=%zu %s rm_s=%.3f direct_s=%.3f direct_ratio=%.2f\n", count, oursFigures, rmSeconds, directRun.seconds,
              directRun.seconds / rmSeconds);
  std::error_code ignored;
  std::filesystem::remove_all(work.constData(), ignored);
  return 0;
}
