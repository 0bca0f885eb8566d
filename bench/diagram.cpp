// Scans one folder headless, paints its diagram into a 1000×1000 image and
// hit-tests 10,000 points; prints one line of medians:
//   paint_sorted_ms=X paint_unsorted_ms=X hittest_us=X drill_frame_ms=X
// Details (ring count, sectors reached, slowest hit-test) go to stderr.
// With --png PREFIX the sorted diagram and the drill frame are also saved
// as PREFIX-sorted.png and PREFIX-drill.png, to compare looks. BENCH_BANDS
// sets the number of bands the rings are painted in (the view's otherwise).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "diagram/BandedPainting.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"

namespace {

constexpr int kSide = 1000;
constexpr int kPaintRounds = 9;
constexpr int kPoints = 10000;

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void setSortedEverywhere(FolderSystemItem* root, bool sorted) {
  std::vector<FolderSystemItem*> pending{root};
  while (!pending.empty()) {
    FolderSystemItem* folder = pending.back();
    pending.pop_back();
    folder->setSorted(sorted);
    for (FileSystemItem* child : folder->childrenArray()) {
      if (child->isDir() && !child->isPack()) pending.push_back(static_cast<FolderSystemItem*>(child));
    }
  }
}

// The view's band count, or BENCH_BANDS when set (1 paints with one
// painter, as a reference).
int bandCount() {
  bool given = false;
  const int bands = qEnvironmentVariableIntValue("BENCH_BANDS", &given);
  return given ? bands : BandedPainting::defaultBandCount();
}

double medianPaintMilliseconds(RadialController& controller, const QString& png = {}) {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> times;
  for (int round = 0; round < kPaintRounds; ++round) {
    image.fill(Qt::transparent);
    const auto start = Clock::now();
    // As the view paints its rings.
    controller.DrawRadialSructure(image, bandCount());
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (!png.isEmpty()) image.save(png);
  return median(times);
}

// A frame halfway through drilling into the root's largest folder.
double medianDrillFrameMilliseconds(RadialController& controller, FolderSystemItem* root, const QString& png) {
  FolderSystemItem* largest = nullptr;
  for (FileSystemItem* child : root->childrenArray()) {
    if (child->isDir() && !child->isPack()) {
      largest = static_cast<FolderSystemItem*>(child);
      break;
    }
  }
  if (!largest) return 0.0;
  std::weak_ptr<RDAnimation> drill;
  controller.setAnimationStartedListener([&drill](const std::shared_ptr<RDAnimation>& started) { drill = started; });
  controller.startDrillInAnumation(largest);
  drill.lock()->setCurrentProgress(0.5f);
  const double frame = medianPaintMilliseconds(controller, png);
  drill.lock()->setCurrentProgress(1.0f);
  controller.setAnimationStartedListener(nullptr);
  controller.setRoot(ScannedFolderRoot::make(root), true, false);
  return frame;
}

double medianHitTestMicroseconds(const RadialController& controller) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> coordinate(0.0, kSide);
  std::vector<double> times;
  times.reserve(kPoints);
  int found = 0;
  for (int index = 0; index < kPoints; ++index) {
    const QPointF point(coordinate(random), coordinate(random));
    const auto start = Clock::now();
    const SectorHitTest::Hit hit = controller.getItemByPoint(point);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (hit.object) ++found;
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::fprintf(stderr, "hit-test: %d of %d points on a sector, 99th percentile %.1f us, slowest %.1f us\n", found,
               kPoints, sorted[sorted.size() * 99 / 100], sorted.back());
  return median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const bool withPng = argc == 4 && std::string_view(argv[2]) == "--png";
  if (argc != 2 && !withPng) {
    std::fprintf(stderr, "usage: %s FOLDER [--png PREFIX]\n", argv[0]);
    return 2;
  }
  const QString pngPrefix = withPng ? QString::fromLocal8Bit(argv[3]) : QString();
  const auto pngName = [&](const char* what) {
    return pngPrefix.isEmpty() ? QString() : pngPrefix + QLatin1Char('-') + QLatin1String(what) + ".png";
  };
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  CModel model;
  // A folder scan: the root's total is what the files hold.
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  NotificationObserverScope observers;
  observers.observe("FinishWalkingVolume", [](const Notification&) { QCoreApplication::quit(); });
  model.StartWalkWithPath(QByteArray(argv[1]), 0, nullptr);
  app.exec();
  FolderSystemItem* root = model.getRootItem();

  auto controller = std::make_shared<RadialController>();
  controller->awakeFromNib();
  controller->initRadialParameters(QRectF(0, 0, kSide, kSide));
  controller->setRoot(ScannedFolderRoot::make(root));
  std::fprintf(stderr, "sorted: %d rings\n", controller->geometry().subLevels());
  const double paintSorted = medianPaintMilliseconds(*controller, pngName("sorted"));
  const double hitTest = medianHitTestMicroseconds(*controller);
  const double drillFrame = medianDrillFrameMilliseconds(*controller, root, pngName("drill"));

  // As during a scan: no folder keeps its children in size order, so every
  // child of a drawn folder is visited.
  setSortedEverywhere(root, false);
  controller->setRoot(ScannedFolderRoot::make(root), true, false);
  // A folder root has no level maxima: every scan tick counts its rings by
  // walking the tree.
  const auto countStart = Clock::now();
  controller->initCountOfSublevels();
  const double countMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - countStart).count();
  std::fprintf(stderr, "unsorted: %d rings, counted in %.1f ms\n", controller->geometry().subLevels(), countMilliseconds);
  const double paintUnsorted = medianPaintMilliseconds(*controller);

  std::printf("paint_sorted_ms=%.2f paint_unsorted_ms=%.2f hittest_us=%.2f drill_frame_ms=%.2f\n", paintSorted,
              paintUnsorted, hitTest, drillFrame);
  return 0;
}
