/*
 * Draws a star as its bare icon and passes the pointer's coming and going on to the dialog view,
 * doing nothing when no view is set or it is gone.
 */
#include "promo/RateStarButton.h"

#include "promo/RateDialogView.h"

#include <QPainter>

RateStarButton::RateStarButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kSide, kSide);
}

void RateStarButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  if (m_pRateDialog) m_pRateDialog->onMouseEnteredButton(this);
}

void RateStarButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (m_pRateDialog) m_pRateDialog->onMouseExitButton(this);
}

void RateStarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  // The margin of 2 on each side leaves the icon 36 by 36 of the 40.
  icon().paint(&painter, rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, mode);
}
