/*
 * Paints one progress band per registered indicator over a copy of the application's icon and
 * hands the result to the dock tile, along with a progress value for the launcher. Adding or
 * removing an indicator only starts a single-shot timer, whose timeout runs
 * drawProgressIndicators() to prune dead entries, compose the icon and update the launcher. An
 * indeterminate band requests the next drawing while it is being drawn, which keeps its stripes
 * moving. The plain icon is read once at construction and every composition starts from it, so
 * bands never pile up.
 */
#include "appstyle/PMProgressIndicatorController.h"

#include "appstyle/ApplicationDockTile.h"
#include "appstyle/PMProgressIndicator.h"
#include "uikit/ResourceImages.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// One stripe of a band drawn from rectangles: y offset within the band,
// height and colour.
struct BandStripe {
  double offset;
  double height;
  int red, green, blue;
};

// Painted in this order, with offsets counted up from the band's bottom, so the narrower stripes
// blend over the wide first one. Together they make a band 13 high (the last stripe starts at 12
// and is 1 high).
constexpr BandStripe kFilledStripes[] = {
    {0, 11, 129, 204, 255},
    {3, 6, 105, 183, 255},
    {4, 4, 94, 171, 254},
    {5, 2, 76, 148, 229},
    {11, 1, 94, 147, 213},
    {12, 1, 59, 120, 185},
};
constexpr BandStripe kEmptyStripes[] = {
    {0, 11, 241, 241, 241},
    {3, 6, 228, 228, 228},
    {4, 4, 210, 210, 210},
    {5, 2, 200, 200, 200},
    {11, 1, 200, 210, 210},
    {12, 1, 160, 160, 160},
};

QImage imageNamed(const char* name) {
  const QIcon icon = ResourceImages::imageNamed(QString::fromLatin1(name));
  if (icon.isNull()) return QImage();
  const QList<QSize> sizes = icon.availableSizes();
  // An icon that lists no sizes is rendered at the size of one band.
  const QSize size = sizes.isEmpty() ? QSize(128, 13) : sizes.first();
  return icon.pixmap(size).toImage();
}

}  // namespace

PMProgressIndicatorController& PMProgressIndicatorController::sharedInstance() {
  // Allocated once and never deleted, so its timer and images are not torn down during static
  // destruction, when the QApplication may already be gone.
  static auto* controller = new PMProgressIndicatorController(std::make_shared<ApplicationDockTile>(), namedImages());
  return *controller;
}

PMProgressIndicatorController::Images PMProgressIndicatorController::namedImages() {
  return {imageNamed("blueProgress"), imageNamed("greyProgress"), imageNamed("barberProgress")};
}

PMProgressIndicatorController::Clock PMProgressIndicatorController::steadyClock() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

double& PMProgressIndicatorController::stripeOffset() {
  static double offset = 32.0;
  return offset;
}

// The initialisers lean on the order in which the members are declared: dockIcon_ reads tile_, and
// lastSpin_ calls clock_.
PMProgressIndicatorController::PMProgressIndicatorController(std::shared_ptr<DockTile> tile, Images images,
                                                             Clock clock)
    : tile_(std::move(tile)),
      dockIcon_(tile_->applicationIconImage()),
      images_(std::move(images)),
      clock_(std::move(clock)),
      lastSpin_(clock_()) {
  redrawTimer_.setSingleShot(true);
  redrawTimer_.setInterval(std::chrono::milliseconds(100));
  connect(&redrawTimer_, &QTimer::timeout, this, &PMProgressIndicatorController::drawProgressIndicators);
}

PMProgressIndicatorController::~PMProgressIndicatorController() = default;

bool PMProgressIndicatorController::containsProgressIndicator(const PMProgressIndicator* indicator) const {
  return std::any_of(progressIndicators_.begin(), progressIndicators_.end(),
                     [indicator](const QPointer<PMProgressIndicator>& entry) { return entry == indicator; });
}

void PMProgressIndicatorController::addProgressIndicator(PMProgressIndicator* indicator) {
  // A null or already listed indicator is not added, but a drawing is still requested.
  if (indicator && !containsProgressIndicator(indicator)) progressIndicators_.emplace_back(indicator);
  scheduleDrawing();
}

void PMProgressIndicatorController::removeProgressIndicator(PMProgressIndicator* indicator) {
  // Entries whose indicator has been destroyed read as null and are dropped in the same pass.
  std::erase_if(progressIndicators_,
                [indicator](const QPointer<PMProgressIndicator>& entry) { return !entry || entry == indicator; });
  scheduleDrawing();
}

void PMProgressIndicatorController::scheduleDrawing() {
  // A pending request already covers this one: requests are not postponed,
  // so a steady stream of them still draws every delay.
  if (!redrawTimer_.isActive()) redrawTimer_.start();
}

// The list and a pending request stay as they are, so the next drawing puts the bands back while
// indicators remain.
void PMProgressIndicatorController::restoreIcon() { tile_->setApplicationIconImage(dockIcon_); }

void PMProgressIndicatorController::drawProgressIndicators() {
  // Stopping has to come first: composedIcon() may restart the timer for the next stripe step, and
  // a later stop would cancel it.
  redrawTimer_.stop();
  std::erase_if(progressIndicators_, [](const QPointer<PMProgressIndicator>& entry) { return !entry; });
  if (progressIndicators_.empty()) {
    tile_->setApplicationIconImage(QImage(dockIcon_));
    updateLauncher();
    return;
  }
  const QImage icon = composedIcon();
  tile_->setApplicationIconImage(icon);
  updateLauncher();
}

QImage PMProgressIndicatorController::composedIcon() {
  // Painting on this image leaves dockIcon_ plain, because QImage detaches its shared data when it
  // is written to.
  QImage icon = dockIcon_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  bool drewIndeterminate = false;
  {
    // The enclosing scope ends the painter before the image is returned.
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    double y = 0;
    for (const QPointer<PMProgressIndicator>& indicator : progressIndicators_) {
      if (indicator) drawBand(painter, *indicator, y, drewIndeterminate);
      y += kBandSpacing;
    }
  }
  if (drewIndeterminate) scheduleDrawing();
  return icon;
}

void PMProgressIndicatorController::drawBand(QPainter& painter, const PMProgressIndicator& indicator, double y,
                                             bool& drewIndeterminate) {
  // The band's y is counted from the icon's bottom edge.
  const double iconHeight = dockIcon_.height();
  const auto imageAt = [&](const QImage& image, double x) {
    painter.drawImage(QPointF(x, iconHeight - y - image.height()), image);
  };
  if (indicator.isIndeterminate()) {
    const double now = clock_();
    // Whole seconds are discarded, so a long pause moves the stripes by its fractional part only.
    // For example, 0.1 s after the last step an offset of 32 becomes 27.2, and the image is drawn
    // at x = -27.2.
    double seconds = std::fabs(now - lastSpin_);
    const double fraction = seconds - std::floor(seconds);
    double& offset = stripeOffset();
    offset -= 48.0 * fraction;
    if (offset < 0) offset += 32.0;
    if (!images_.barberBar.isNull()) imageAt(images_.barberBar, -offset);
    // Set per band: a second indeterminate band in the same drawing advances only by the time
    // since the first, so the stripes do not speed up with the number of bands.
    lastSpin_ = now;
    drewIndeterminate = true;
    return;
  }
  const double range = indicator.maxValue() - indicator.minValue();
  // At value 50 in a range of 0 to 100 this gives 6400 / 100 = 64. The blue image then starts at
  // -64 and the grey one at 64, and the icon's edges cut off what sticks out.
  const float scaled = static_cast<float>(kBandWidth * indicator.doubleValue());
  const double width = static_cast<float>(scaled / range);
  // Both images are needed; with either one missing the whole band is drawn from rectangles.
  if (!images_.blueBar.isNull() && !images_.greyBar.isNull()) {
    imageAt(images_.blueBar, width - kBandWidth);
    imageAt(images_.greyBar, width);
    return;
  }
  const auto fill = [&](const BandStripe& stripe, double x, double stripeWidth) {
    // Turns a height above the bottom into the painter's downward y: on a 128 high icon, the
    // stripe at offset 11 of the second band (y = 16) has its top at 128 - (16 + 11 + 1) = 100.
    const QRectF rect(x, iconHeight - (y + stripe.offset + stripe.height), stripeWidth, stripe.height);
    painter.fillRect(rect, QColor(stripe.red, stripe.green, stripe.blue, qRound(0.78 * 255)));
  };
  for (const BandStripe& stripe : kFilledStripes) fill(stripe, 0, width);
  for (const BandStripe& stripe : kEmptyStripes) fill(stripe, width, kBandWidth - width);
}

void PMProgressIndicatorController::updateLauncher() {
  for (const QPointer<PMProgressIndicator>& indicator : progressIndicators_) {
    if (!indicator || indicator->isIndeterminate()) continue;
    const double range = indicator->maxValue() - indicator->minValue();
    // A range that is empty or negative reports 0 instead of being divided by.
    const double progress = range > 0 ? indicator->doubleValue() / range : 0.0;
    tile_->setLauncherProgress(progress, true);
    return;
  }
  tile_->setLauncherProgress(0.0, false);
}
