/*
 * Shows a state as a picture in one inner button and animates a click by drawing turned copies of
 * the picture on show. Setters and clicks both lead to applyState(). A flag raised for the length
 * of a click's turn keeps the setters from drawing, and finishUserAction() lowers it and draws
 * whatever state and images are stored by then.
 */
#include "uikit/ZVCustomDisclosureButton.h"

#include <QPainter>
#include <QVariantAnimation>

#include "uikit/ButtonImagePosition.h"
#include "uikit/CustomButton.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

namespace {

constexpr int kOn = 1;

// `image` drawn at `size`, turned by `degrees` (clockwise on screen) about
// its centre.
QIcon rotated(const QIcon& image, QSize size, double degrees, double pixelRatio) {
  // With no image or no area there is nothing to turn, and painting on an empty pixmap would fail.
  if (image.isNull() || size.isEmpty()) return image;
  // The canvas is sized in device pixels but painted in logical ones: a size of 16 by 16 at ratio
  // 2 gives 32 by 32 pixels, turned about (8, 8).
  QPixmap canvas(size * pixelRatio);
  canvas.setDevicePixelRatio(pixelRatio);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Moves the origin to the centre, turns, and moves it back. Without the two moves the image
  // would turn about its top left corner and swing out of the canvas.
  painter.translate(size.width() / 2.0, size.height() / 2.0);
  painter.rotate(degrees);
  painter.translate(-size.width() / 2.0, -size.height() / 2.0);
  image.paint(&painter, QRect(QPoint(), size));
  painter.end();
  return QIcon(canvas);
}

}  // namespace

ZVCustomDisclosureButton::ZVCustomDisclosureButton(QWidget* parent) : QWidget(parent), btn_(new CustomButton(this)) {
  setUp();
}

ZVCustomDisclosureButton::~ZVCustomDisclosureButton() = default;

void ZVCustomDisclosureButton::setUp() {
  btn_->setImagePosition(ButtonImagePosition::imageOnly);
  btn_->setGeometry(rect());
  btn_->awakeFromNib();
  connect(btn_, &CustomButton::clicked, this, &ZVCustomDisclosureButton::onBtnPressed);
  if (!isUserActionPerforming_) applyState(isExpanded_, false);
}

void ZVCustomDisclosureButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  btn_->setGeometry(rect());
}

void ZVCustomDisclosureButton::setState(int state) {
  // Keeps the value as given, although only 1 expands: setState(2) reads back as 2 and shows the
  // collapsed image.
  mState_ = state;
  setIsExpanded(state == kOn);
}

void ZVCustomDisclosureButton::setIsExpanded(bool expanded) {
  isExpanded_ = expanded;
  if (!isUserActionPerforming_) applyState(isExpanded_, false);
}

void ZVCustomDisclosureButton::setImagesWithColapsed(const QIcon& colapsed, const QIcon& activeColapsed,
                                                     const QIcon& expanded, const QIcon& activeExpanded) {
  colapsedImg_ = colapsed;
  activeCollapsedImg_ = activeColapsed;
  expandedImge_ = expanded;
  activeExpandedImg_ = activeExpanded;
  if (!isUserActionPerforming_) applyState(isExpanded_, false);
}

void ZVCustomDisclosureButton::onBtnPressed() {
  // A click during a turn is dropped, not queued.
  if (isUserActionPerforming_) return;
  // Raised before the action runs, so a state the action sets is stored without being drawn, and
  // the turn below then heads for that state.
  isUserActionPerforming_ = true;
  isExpanded_ = !isExpanded_;
  if (action_) action_();
  applyState(isExpanded_, true);
}

// Without animation the state's image is shown upright. With animation the
// image on show turns a quarter, and the new state's image comes at the end.
void ZVCustomDisclosureButton::applyState(bool expanded, bool animated) {
  if (!animated) {
    showImage(expanded ? expandedImge_ : colapsedImg_);
    return;
  }
  // Copied once, because each step replaces the button's image; turning the current one every time
  // would add the angles up.
  const QIcon turning = btn_->image();
  auto* rotation = new QVariantAnimation(this);
  rotation->setDuration(rotationMilliseconds_);
  rotation->setStartValue(0.0);
  rotation->setEndValue(expanded ? 90.0 : -90.0);
  connect(rotation, &QVariantAnimation::valueChanged, this, [this, turning](const QVariant& degrees) {
    showImage(rotated(turning, btn_->size(), degrees.toDouble(), devicePixelRatioF()));
  });
  connect(rotation, &QVariantAnimation::finished, this, &ZVCustomDisclosureButton::finishUserAction);
  rotation_ = rotation;
  // The animation deletes itself at the end, which makes rotation_ null. As a child of this widget
  // it also goes if the widget is destroyed during a turn.
  rotation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZVCustomDisclosureButton::showImage(const QIcon& image) {
  // Both images get the same picture, so it does not matter which of them the button draws.
  btn_->apply(CustomButtonStyleDefaultModifier::customImage(image));
  btn_->apply(CustomButtonStyleDefaultModifier::customAlternateImage(image));
}

void ZVCustomDisclosureButton::finishUserAction() {
  isUserActionPerforming_ = false;
  applyState(isExpanded_, false);
}
