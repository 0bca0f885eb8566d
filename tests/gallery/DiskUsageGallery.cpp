#include "DiskUsageGallery.h"

#include <QVBoxLayout>
#include <QWidget>

#include "ArcSpinner.h"
#include "DiskUsageTestLook.h"
#include "DiskUsageTestOwner.h"
#include "GalleryShooter.h"
#include "appstyle/FigmaColor.h"
#include "promo/DiskUsageAnimationTiming.h"

namespace DiskUsageGallery {
namespace {

constexpr int kPanelWidth = 520;
constexpr int kWindowMargin = 24;

// A start-up volume of 1 TB with 380 GB free, so the pictures do not depend
// on the machine that makes them.
FolderFileSystem sampleVolume() {
  constexpr int64_t kGB = 1'000'000'000;
  FolderFileSystem volume;
  volume.capacity = 1'000 * kGB;
  volume.freeSize = 380 * kGB;
  volume.available = volume.freeSize;
  return volume;
}

}  // namespace

bool shoot(const GalleryShooter& shooter) {
  // Every state is shown as it ends; the pictures need no timing.
  DiskUsageAnimationTiming::setDurationFactor(0);
  DiskUsageTestLook::fillCategoryColors();

  QWidget window;
  window.setWindowTitle(QStringLiteral("Disk Usage"));
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, nsColor(FigmaColor::vsl_fill_layer0));
  window.setPalette(palette);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
  // The window follows the panel's height as it expands and shows pages.
  column->setSizeConstraint(QLayout::SetFixedSize);

  const DiskUsageTestOwner owner;
  const std::unique_ptr<DiskUsageSectionVC> section = owner.makeSection(false);
  section->setStartupVolumeReader([] { return sampleVolume(); });
  section->view()->setFixedWidth(kPanelWidth);
  column->addWidget(section->view());
  section->setStyleConfigurator(
      DiskUsageTestLook::configurator(new ArcSpinner(nsColor(FigmaColor::text_main_100percents))));
  window.show();

  bool saved = shooter.shoot(window, QStringLiteral("disk-usage-idle.png"));
  section->detailsButtonPressed();
  owner.searchManager->reportSamples({DiskUsageCategoryType::junkFiles, DiskUsageCategoryType::applications});
  saved = shooter.shoot(window, QStringLiteral("disk-usage-scanning.png")) && saved;
  owner.searchManager->reportSamples({DiskUsageCategoryType::duplicateFiles, DiskUsageCategoryType::largeAndOldFiles});
  saved = shooter.shoot(window, QStringLiteral("disk-usage-ready.png")) && saved;
  section->showView(DiskUsageCategory::rawValue(DiskUsageCategoryType::junkFiles));
  saved = shooter.shoot(window, QStringLiteral("disk-usage-detail.png")) && saved;
  return saved;
}

}  // namespace DiskUsageGallery
