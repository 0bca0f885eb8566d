// Times the preview panel on the main thread and prints one line:
//   preview_ms=T preview_all_ms=T
// preview_ms: a 24-megapixel JPEG (written here) selected, until control is
// back in the event loop; the picture itself is read on the loader's pool.
// preview_all_ms: 200,000 selected items until the panel is configured.
// Each is the worst of five runs, alternated with another selection so the
// panel never sees the same list twice in a row.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "lists/PreviewViewController.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "uikit/PreviewLoader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double worstConfigure(PreviewViewController& panel, const std::vector<FileSystemItem*>& timed,
                      const std::vector<FileSystemItem*>& other) {
  double worst = 0;
  for (int run = 0; run < kRuns; ++run) {
    panel.configureWithItems(other);
    panel.loader().waitForDone();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    panel.configureWithItems(timed);
    worst = std::max(worst, millisecondsSince(start));
    panel.loader().waitForDone();
    QCoreApplication::processEvents();
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QImage photo(6000, 4000, QImage::Format_RGB32);
  photo.fill(QColor(30, 120, 200));
  const QString photoPath = dir.path() + QStringLiteral("/photo.jpg");
  if (!photo.save(photoPath, "JPEG", 90)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(photoPath));
    return 1;
  }
  photo = QImage();

  auto tree = ItemTree::create();
  ItemArena& arena = tree->mainArena();
  const QByteArray rootPath = QFile::encodeName(dir.path());
  auto* root = FolderSystemItem::initWithPathSizeNoParent(arena, rootPath.constData(), nullptr, 0, 0, false, false);
  tree->setRoot(root);
  FileSystemItem* jpeg = FileSystemItem::initWithPathSize(arena, "photo.jpg", root, 12'000'000, 0, false, false);
  FileSystemItem* other = FileSystemItem::initWithPathSize(arena, "other.txt", root, 1, 0, false, false);
  std::vector<FileSystemItem*> all;
  all.reserve(200'000);
  for (int i = 0; i < 200'000; ++i) {
    const std::string name = "item" + std::to_string(i);
    all.push_back(FileSystemItem::initWithPathSize(arena, name, root, 4096, 0, false, false));
  }

  PreviewViewController panel;
  panel.resize(320, 560);
  panel.show();
  QCoreApplication::processEvents();
  const double previewMs = worstConfigure(panel, {jpeg}, {other});
  const double previewAllMs = worstConfigure(panel, all, {jpeg, other});
  std::printf("preview_ms=%.2f preview_all_ms=%.2f\n", previewMs, previewAllMs);
  return 0;
}
