// The preview panel's figures, timed on the main thread:
// preview_ms: a 24-megapixel JPEG (written here) selected, until control is
// back in the event loop; the picture itself is read on the loader's pool.
// preview_all_ms: a large selection given to the panel until it is
// configured; the dates are read on the pool.
// Each is the worst of five runs, alternated with another selection so the
// panel never sees the same list twice in a row.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "lists/PreviewViewController.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "uikit/PreviewLoader.h"

namespace PreviewTimings {

struct Figures {
  double previewMs = 0;
  double previewAllMs = 0;
};

inline double worstConfigure(PreviewViewController& panel, const std::vector<FileSystemItem*>& timed,
                             const std::vector<FileSystemItem*>& other) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  for (int run = 0; run < 5; ++run) {
    panel.configureWithItems(other);
    panel.loader().waitForDone();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    panel.configureWithItems(timed);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    panel.loader().waitForDone();
    QCoreApplication::processEvents();
  }
  return worst;
}

// Times both figures on a panel of its own; `selection` is the large one.
// None when the photo cannot be written.
inline std::optional<Figures> measure(const std::vector<FileSystemItem*>& selection) {
  QTemporaryDir dir;
  QImage photo(6000, 4000, QImage::Format_RGB32);
  photo.fill(QColor(30, 120, 200));
  const QString photoPath = dir.path() + QStringLiteral("/photo.jpg");
  if (!photo.save(photoPath, "JPEG", 90)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(photoPath));
    return std::nullopt;
  }
  photo = QImage();

  auto tree = ItemTree::create();
  ItemArena& arena = tree->mainArena();
  const QByteArray rootPath = QFile::encodeName(dir.path());
  auto* root = FolderSystemItem::initWithPathSizeNoParent(arena, rootPath.constData(), nullptr, 0, 0, false, false);
  tree->setRoot(root);
  FileSystemItem* jpeg = FileSystemItem::initWithPathSize(arena, "photo.jpg", root, 12'000'000, 0, false, false);
  FileSystemItem* other = FileSystemItem::initWithPathSize(arena, "other.txt", root, 1, 0, false, false);

  PreviewViewController panel;
  panel.resize(320, 560);
  panel.show();
  QCoreApplication::processEvents();
  Figures figures;
  figures.previewMs = worstConfigure(panel, {jpeg}, {other});
  figures.previewAllMs = worstConfigure(panel, selection, {jpeg, other});
  return figures;
}

}  // namespace PreviewTimings
