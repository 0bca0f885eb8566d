// Moves the 10,000 files of a folder to the Trash as 10,000 items through the
// remove performer, against `gio trash` of the same files on an identical
// folder, then a folder of 10,000 files as one item; each way also straight
// through FreedesktopTrash on four threads. Prints one line:
// items=10000 ours_s=S gio_s=S direct_s=S folder_ms=MS folder_direct_ms=MS
// ours_s and folder_ms are "none" when the performer did not complete.
// The trees and the private home trashes go in a new folder under FOLDER
// (default /tmp), so that everything is on one file system.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TrashBench.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kGioBatch = 1000;

std::optional<double> gioTrash(const QByteArray& folder, const QByteArray& dataHome) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_DATA_HOME"), QFile::decodeName(dataHome));
  ::mkdir(dataHome.constData(), 0700);
  double total = 0;
  for (int first = 0; first < kFiles; first += kGioBatch) {
    QStringList paths;
    for (int index = first; index < std::min(kFiles, first + kGioBatch); ++index) {
      paths << QFile::decodeName(folder) + QString::asprintf("/file-%05d", index);
    }
    const auto seconds = TrashBench::runTool(QStringLiteral("gio"), QStringList{QStringLiteral("trash")} + paths,
                                             environment);
    if (!seconds) return std::nullopt;
    total += *seconds;
  }
  return total;
}

std::string figure(double value, double scale, const char* format) {
  if (value < 0) return "none";
  char text[32];
  std::snprintf(text, sizeof text, format, value * scale);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  NotificationCenter notifications;
  QByteArray pattern = (argc > 1 ? QByteArray(argv[1]) : QByteArray("/tmp")) + "/trevant-bench-trash-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot make a folder under %s\n", argc > 1 ? argv[1] : "/tmp");
    return 2;
  }
  const QByteArray work = pattern;
  for (const char* name : {"/ours", "/gio", "/direct", "/folder-ours", "/folder-direct"}) {
    if (!TrashBench::makeFlatFolder(work + name, kFiles)) {
      std::fprintf(stderr, "cannot make %s%s\n", work.constData(), name);
      return 2;
    }
  }

  const std::optional<double> gio = gioTrash(work + "/gio", work + "/gio-data");
  if (!gio) std::fprintf(stderr, "gio trash failed\n");

  TrashBench::useDataHome(work + "/direct-data");
  TrashBench::ScannedFolder direct = TrashBench::scan(work + "/direct");
  const TrashBench::DirectRun directRun = TrashBench::trashDirectly(TrashBench::pathsOf(TrashBench::fileItems(direct.root)));
  const auto folderStart = TrashBench::Clock::now();
  const bool folderTrashed = FreedesktopTrash().trashItem(work + "/folder-direct").succeeded();
  const double folderDirect = folderTrashed ? TrashBench::secondsSince(folderStart) : -1;

  TrashBench::useDataHome(work + "/ours-data");
  TrashBench::ScannedFolder ours = TrashBench::scan(work + "/ours");
  const int allowed = std::max(10, static_cast<int>(5 * gio.value_or(3)));
  const TrashBench::PerformerRun run = TrashBench::runRemovePerformer(TrashBench::fileItems(ours.root), allowed);
  TrashBench::ScannedFolder folder = TrashBench::scan(work + "/folder-ours");
  const TrashBench::PerformerRun folderRun = TrashBench::runRemovePerformer(
      {std::make_shared<OperationItem>(ItemRef(folder.root), std::weak_ptr<CollectionAccessProtocol>())}, allowed);

  if (directRun.failed || (run.seconds >= 0 && run.removed != kFiles)) {
    std::fprintf(stderr, "not every file went: direct failed %d, performer removed %lld\n", directRun.failed,
                 static_cast<long long>(run.removed));
  }
  std::printf("items=%d ours_s=%s gio_s=%s direct_s=%.3f folder_ms=%s folder_direct_ms=%s\n", kFiles,
              figure(run.seconds, 1, "%.3f").c_str(), figure(gio.value_or(-1), 1, "%.3f").c_str(), directRun.seconds,
              figure(folderRun.seconds, 1000, "%.1f").c_str(), figure(folderDirect, 1000, "%.1f").c_str());
  std::error_code ignored;
  std::filesystem::remove_all(work.constData(), ignored);
  return 0;
}
