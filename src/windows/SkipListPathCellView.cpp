/*
 * Shows a path with its icon and a button that appears on hover. Enter, leave and move events all
 * go through setIsHovered, which shows or hides the button; a click on it goes through revealPath
 * to the replaceable revealer.
 */
#include "windows/SkipListPathCellView.h"

#include "uikit/FinderReveal.h"
#include "uikit/IsMouseOver.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {
constexpr int kIconSide = 16;
}  // namespace

SkipListPathCellView::SkipListPathCellView(QWidget* parent)
    : QWidget(parent),
      iconImgView_(new QLabel(this)),
      pathLabel_(new QLabel(this)),
      openBtn_(new QToolButton(this)),
      revealer_(&FinderReveal::revealInFinderUrl) {
  setObjectName(QLatin1String(identifier));
  // Without tracking, move events would come only while a mouse button is held.
  setMouseTracking(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 0, 8, 0);
  iconImgView_->setFixedSize(kIconSide, kIconSide);
  layout->addWidget(iconImgView_);
  // Keeps a path that looks like markup from being rendered as rich text.
  pathLabel_->setTextFormat(Qt::PlainText);
  layout->addWidget(pathLabel_, 1);
  openBtn_->setText(QStringLiteral("Show"));
  openBtn_->hide();
  layout->addWidget(openBtn_);
  connect(openBtn_, &QToolButton::clicked, this, [this] { revealPath(); });
}

void SkipListPathCellView::configure(const QString& path) {
  path_ = path;
  iconImgView_->setPixmap(QFileIconProvider().icon(QFileInfo(path)).pixmap(kIconSide, kIconSide));
  pathLabel_->setText(path);
}

void SkipListPathCellView::revealPath() {
  // Calling an empty std::function would throw, so a cleared revealer is checked for too.
  if (!path_ || !revealer_) return;
  revealer_(QUrl::fromLocalFile(*path_), window());
}

void SkipListPathCellView::setIsHovered(bool hovered) {
  isHovered_ = hovered;
  openBtn_->setVisible(hovered);
}

void SkipListPathCellView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  setIsHovered(true);
}

void SkipListPathCellView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setIsHovered(false);
}

void SkipListPathCellView::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // While a mouse button is held the cell keeps getting moves from outside its bounds, so the
  // position is checked anew.
  setIsHovered(IsMouseOver::isMouseOverView(*this));
}
