/*
 * Lays up to three views over fixed places in a picture and paints a blurred shadow behind them.
 * setViews puts the given views into the slot containers, records the state and runs
 * viewDidLayout, which builds a shadow for each slot holding a view and passes it through that
 * slot's setter to replaceLayer. There layers_ is kept in back-to-front order and a repaint is
 * requested, and paintEvent renders the layers through shadowImage. Shadow offsets are stored with
 * y up and flipped when painted.
 */
#include "accessview/GAHelpLayoutViewController.h"

#include "accessview/GAStyles.h"
#include "uikit/GaussianBlur.h"
#include "uikit/ViewPinning.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// The slots' places in the picture: the first at the "Privacy" tab, the
// second over the apps panel, the third at the lock.
const QRect kFirstSlot(240, 4, 90, 80);
const QRect kSecondSlot(195, 120, 170, 175);
const QRect kThirdSlot(10, 176, 150, 150);

// The factors scale the slot's width and height. The shorter resulting side divided by
// cornerDivisor is the corner radius, so 2 rounds the short sides fully while 12 barely softens
// the corners.
struct ShadowKind {
  double widthFactor;
  double heightFactor;
  double cornerDivisor;
  QPointF offset;  // the design's axes, y up
};

// Indexed by the kind given to makeShadowLayer, not by slot: the first slot uses kind 0, the
// second kind 2 and the third kind 1.
constexpr std::array<ShadowKind, 3> kShadowKinds = {{
    {0.5, 0.5, 12, {10, -10}},
    {1 / 1.6, 1 / 1.6, 2, {50, 50}},
    {1, 1, 2, {0, -5}},
}};

constexpr double kGrantedShadowDivisor = 1.15;
constexpr double kShadowBlurRadius = 32;

}  // namespace

GAHelpLayoutViewController::GAHelpLayoutViewController(QWidget* parent)
    : QWidget(parent),
      firstContainerView_(new QWidget(this)),
      secondContainerView_(new QWidget(this)),
      thirdContainerView_(new QWidget(this)) {
  // Qt applies this to the child widgets as well, so the placed views get no mouse events either.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(kWidth, kHeight);
  firstContainerView_->setGeometry(kFirstSlot);
  secondContainerView_->setGeometry(kSecondSlot);
  thirdContainerView_->setGeometry(kThirdSlot);
}

void GAHelpLayoutViewController::setViews(QWidget* first, QWidget* second, QWidget* third,
                                          GrantAccessHelpViewType viewType) {
  if (!firstContainerView_ || !secondContainerView_ || !thirdContainerView_) return;
  // Stored before viewDidLayout runs, because makeShadowLayer reads it to choose the size.
  viewType_ = viewType;
  // A view left out stays null, so viewDidLayout skips its slot and a shadow already there
  // remains.
  firstView_ = secondView_ = thirdView_ = nullptr;
  const std::array<std::pair<QWidget*, QPointer<QWidget>*>, 3> placements = {{
      {first, &firstView_},
      {second, &secondView_},
      {third, &thirdView_},
  }};
  const std::array<QWidget*, 3> containers = {firstContainerView_, secondContainerView_, thirdContainerView_};
  for (size_t slot = 0; slot < placements.size(); ++slot) {
    QWidget* view = placements[slot].first;
    if (!view) continue;
    *placements[slot].second = view;
    ViewPinning::addSubviewPinningEdges(
        *containers[slot], *view,
        {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height});
    view->show();
  }
  viewDidLayout();
}

std::shared_ptr<GAShadowLayer> GAHelpLayoutViewController::makeShadowLayer(const QWidget& container,
                                                                           int kind) const {
  // at() throws for a kind outside 0 to 2; a negative one becomes a huge index and throws too.
  const ShadowKind& shape = kShadowKinds.at(static_cast<size_t>(kind));
  const QRectF bounds(container.rect());
  QSizeF size(bounds.width() * shape.widthFactor, bounds.height() * shape.heightFactor);
  // Shrinks before the radius is taken, so the corners shrink along: a 90 by 80 slot of kind 0
  // gives 45 by 40, or about 39.1 by 34.8 when granted.
  if (viewType_ == GrantAccessHelpViewType::granted) size /= kGrantedShadowDivisor;
  const double radius = std::min(size.width(), size.height()) / shape.cornerDivisor;
  auto layer = std::make_shared<GAShadowLayer>();
  layer->frame = QRectF(container.geometry());
  // The design puts the shape at the bounds' origin, its lower left corner:
  // with the y axis down that is the bottom edge.
  layer->shadowPath.addRoundedRect(QRectF(QPointF(bounds.x(), bounds.bottom() - size.height()), size), radius,
                                   radius);
  layer->shadowColor = GAStyles::shadowColor();
  layer->shadowOpacity = 1;
  layer->shadowRadius = kShadowBlurRadius;
  layer->shadowOffset = shape.offset;
  return layer;
}

void GAHelpLayoutViewController::setFirstViewShadowLayer(std::shared_ptr<GAShadowLayer> layer) {
  replaceLayer(firstViewShadowLayer_, std::move(layer));
}

void GAHelpLayoutViewController::setSecondViewShadowLayer(std::shared_ptr<GAShadowLayer> layer) {
  replaceLayer(secondViewShadowLayer_, std::move(layer));
}

void GAHelpLayoutViewController::setThirdViewShadowLayer(std::shared_ptr<GAShadowLayer> layer) {
  replaceLayer(thirdViewShadowLayer_, std::move(layer));
}

void GAHelpLayoutViewController::replaceLayer(std::shared_ptr<GAShadowLayer>& slot,
                                              std::shared_ptr<GAShadowLayer> layer) {
  // Finds the old layer by pointer, so it must run before the slot is overwritten. A layer that
  // was not in the list, such as the slot's initial one, removes nothing.
  layers_.erase(std::remove(layers_.begin(), layers_.end(), slot), layers_.end());
  slot = std::move(layer);
  // The front of the vector is painted first and so lies furthest back. A null layer just empties
  // the slot, which keeps null pointers out of layers_.
  if (slot) layers_.insert(layers_.begin(), slot);
  update();
}

void GAHelpLayoutViewController::viewDidLayout() {
  if (!firstContainerView_ || !secondContainerView_ || !thirdContainerView_) return;
  if (firstView_) setFirstViewShadowLayer(makeShadowLayer(*firstContainerView_, 0));
  if (secondView_) setSecondViewShadowLayer(makeShadowLayer(*secondContainerView_, 2));
  if (thirdView_) setThirdViewShadowLayer(makeShadowLayer(*thirdContainerView_, 1));
}

void GAHelpLayoutViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  viewDidLayout();
}

QImage GAHelpLayoutViewController::shadowImage(const GAShadowLayer& layer, qreal ratio) const {
  // Room around the shape for the blur to fade out.
  const double margin = layer.shadowRadius * 1.5;
  // The margin must equal the one in paintEvent, or the shadow shifts. With a blur radius of 32 it
  // is 48 on every side.
  const QRectF shape = layer.shadowPath.boundingRect().adjusted(-margin, -margin, margin, margin);
  QImage image((shape.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Moves the grown rectangle's corner to the image's origin, so the shape itself starts at
  // (margin, margin).
  painter.translate(-shape.topLeft());
  QColor color = layer.shadowColor;
  color.setAlphaF(color.alphaF() * layer.shadowOpacity);
  painter.fillPath(layer.shadowPath, color);
  painter.end();
  // A blur radius is about two standard deviations.
  return GaussianBlur::blurred(image, layer.shadowRadius / 2);
}

void GAHelpLayoutViewController::paintEvent(QPaintEvent*) {
  if (layers_.empty()) return;
  QPainter painter(this);
  // The blurred images are not kept: every paint renders them again.
  for (const std::shared_ptr<GAShadowLayer>& layer : layers_) {
    if (layer->shadowPath.isEmpty()) continue;
    const double margin = layer->shadowRadius * 1.5;
    // Third slot, not granted: the frame is at (10, 176), the shape at (0, 56.25) within it and
    // the offset (50, 50) with y up, so the image goes to (12, 134.25).
    const QPointF origin = layer->frame.topLeft() + layer->shadowPath.boundingRect().topLeft() -
                           QPointF(margin, margin) + QPointF(layer->shadowOffset.x(), -layer->shadowOffset.y());
    painter.drawImage(origin, shadowImage(*layer, devicePixelRatioF()));
  }
}
