/*
 * Draws one of two pictures according to the selection and turns a click into a category change on
 * the source. The setters for the pictures and the selection all end in showStateImage, which
 * picks the picture and asks for a repaint.
 */
#include "promo/AppIconButton.h"

#include "promo/DiskUsageDetailedInfoCategorySource.h"

#include <QPainter>

AppIconButton::AppIconButton(QWidget* parent) : QAbstractButton(parent) {
  connect(this, &QAbstractButton::clicked, this, [this] { pressedAction(); });
}

DiskUsageDetailedInfoCategorySource* AppIconButton::currentCategorySource() const {
  // Only a source that is a QObject can be noticed as destroyed; any other must outlive its use
  // here or be reset by the caller.
  if (sourceIsObject_ && sourceObject_.isNull()) return nullptr;
  return currentCategorySource_;
}

void AppIconButton::setCurrentCategorySource(DiskUsageDetailedInfoCategorySource* source) {
  currentCategorySource_ = source;
  // The cast gives null for a null source and for one that is no QObject, and both then count as
  // unwatched.
  sourceObject_ = dynamic_cast<QObject*>(source);
  sourceIsObject_ = !sourceObject_.isNull();
}

void AppIconButton::setSelectImage(const QIcon& image) {
  selectImage_ = image;
  showStateImage();
}

void AppIconButton::setStateImage(const QIcon& image) {
  stateImage_ = image;
  showStateImage();
}

void AppIconButton::setSelected(bool selected) {
  isSelected_ = selected;
  showStateImage();
}

void AppIconButton::setupAppearance() {
  setFixedSize(kAppIconButtonWidth, kAppIconButtonHeight);
  setText(QString());
  setFocusPolicy(Qt::NoFocus);
  showStateImage();
}

void AppIconButton::showStateImage() {
  image_ = isSelected_ ? selectImage_ : stateImage_;
  alternateImage_ = image_;
  update();
}

void AppIconButton::pressedAction() {
  if (!appCategory_) return;
  if (DiskUsageDetailedInfoCategorySource* source = currentCategorySource()) source->setCurrentCategory(*appCategory_);
}

// The picture fills the button, each axis scaled on its own.
void AppIconButton::paintEvent(QPaintEvent*) {
  const QIcon& shown = isDown() ? alternateImage_ : image_;
  if (shown.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // An icon may return a smaller pixmap than asked for, so it is drawn into the whole rect.
  painter.drawPixmap(rect(), shown.pixmap(size(), devicePixelRatioF()));
}
