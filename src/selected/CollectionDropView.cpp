/*
 * Draws a dashed, rounded frame and turns Qt's drag events into questions to a controller held
 * weakly. Entering checks the formats and asks the controller, moving asks for the drop action
 * again, and leaving or dropping ends the highlight. isEntered_ links the events to the painting:
 * setEntered changes it and asks for a repaint. The title label has to be set before
 * loadInitialConfiguration runs.
 */
#include "selected/CollectionDropView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/Gradient.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "foundation/PathListCodec.h"
#include "selected/CollectionProtocol.h"
#include "selected/DoCollectionControllerLocalizable.h"
#include "uikit/AttributedTextField.h"

namespace {

constexpr qreal kCornerRadius = 4.0;
constexpr qreal kDash = 6.0;
const char* const kFileUrlType = "text/uri-list";

}  // namespace

CollectionDropView::CollectionDropView(QWidget* parent) : QWidget(parent) {}

void CollectionDropView::loadInitialConfiguration() {
  const auto styler = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style32,
                                                           TextAlignment::left, LineBreakMode::byTruncatingTail);
  // A missing label stops a build with assertions here; in one without them the title is skipped
  // and the view still registers for drags.
  Q_ASSERT(titleLabel_);
  if (titleLabel_) titleLabel_->setAttributedStringValue(styler->convert(DoCollectionControllerLocalizable::dndAreaTitle()));
  registeredTypes_ = {QString::fromLatin1(kFileUrlType), QString::fromLatin1(PathListCodec::kDataType)};
  setAcceptDrops(true);
}

void CollectionDropView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The frame's one-pixel line sits inside the bounds.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(frame, kCornerRadius, kCornerRadius);
  painter.save();
  // The clip gives the filled rectangle its round corners. It is lifted before the frame is drawn,
  // as it would cut off the outer half of the line.
  painter.setClipPath(path);
  (isEntered_ ? Gradient::dropAreaHighlightedGradient() : Gradient::dropAreaGradient()).drawInRect(painter, frame, 0);
  painter.restore();
  // The line is centred on a path half a pixel inside the view: in a view 100 wide its left edge
  // covers 0 to 1 and its right edge 99 to 100.
  QPen pen(nsColor(FigmaColor::light_2_32percents), 1.0);
  // Qt counts dashes in pen widths, so at width 1 this is six units drawn and six left open.
  pen.setDashPattern({kDash, kDash});
  pen.setDashOffset(0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// Only the registered formats reach the view, as the platform would deliver
// them.
void CollectionDropView::dragEnterEvent(QDragEnterEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = controller_.lock();
  const bool registered = std::any_of(registeredTypes_.begin(), registeredTypes_.end(),
                                      [&](const QString& type) { return event->mimeData()->hasFormat(type); });
  if (!controller || !registered) {
    event->ignore();
    return;
  }
  const Qt::DropAction answer = controller->draggingEntered(*event->mimeData());
  setEntered(true);
  // A drag the list cannot read still lights the frame, yet is refused:
  // accepting it keeps the exit and drop events coming.
  event->setDropAction(answer);
  event->accept();
}

void CollectionDropView::dragMoveEvent(QDragMoveEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = controller_.lock();
  // The action is asked for on each move; without a controller it is Qt::IgnoreAction, though the
  // event itself is accepted.
  event->setDropAction(controller ? controller->dragOperation(*event->mimeData()) : Qt::IgnoreAction);
  event->accept();
}

void CollectionDropView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (const std::shared_ptr<CollectionProtocol> controller = controller_.lock()) controller->draggingExited();
  // The highlight goes even when the controller no longer exists.
  setEntered(false);
  event->accept();
}

void CollectionDropView::dropEvent(QDropEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = controller_.lock();
  if (!controller) {
    event->ignore();
    return;
  }
  const bool taken = controller->performDragOperation(*event->mimeData());
  setEntered(false);
  if (taken) {
    // The drag source learns here whether it was a move or a copy. Plain accept keeps this action,
    // where acceptProposedAction would put the proposed one back.
    event->setDropAction(controller->dragOperation(*event->mimeData()));
    event->accept();
  } else {
    event->ignore();
  }
}

void CollectionDropView::setEntered(bool entered) {
  isEntered_ = entered;
  update();
}
