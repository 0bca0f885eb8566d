#include "shell/QuitAfterCurrentItem.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "shell/QuitAfterCurrentItemLocalizable.h"

namespace {
// Dims what lies below, so the window reads as busy rather than frozen.
constexpr int kNoticeShadeAlpha = 215;
constexpr int kNoticeTextPixels = 17;
}  // namespace

QuitAfterCurrentItem::QuitAfterCurrentItem(QWidget& window, Run run, std::function<void()> quit)
    : window_(&window), run_(std::move(run)), quit_(std::move(quit)) {
  window.installEventFilter(this);
}

QuitAfterCurrentItem::~QuitAfterCurrentItem() {
  if (window_) window_->removeEventFilter(this);
}

bool QuitAfterCurrentItem::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the window is not looked at while it is being destroyed.
  if (event->type() == QEvent::Resize && watched == window_ && notice_) notice_->setGeometry(window_->rect());
  if (event->type() != QEvent::Close || watched != window_) return QObject::eventFilter(watched, event);
  if (settled_ || (!finishing_ && !(run_.isRunning && run_.isRunning()))) return false;
  event->ignore();
  if (!finishing_) beginFinishing();
  return true;
}

void QuitAfterCurrentItem::beginFinishing() {
  finishing_ = true;
  showNotice();
  QPointer<QuitAfterCurrentItem> self = this;
  // Never inside the close being held back: the quit closes the window
  // again, and that close must find the run settled.
  run_.finishCurrentItem([self] {
    QTimer::singleShot(0, self, [self] {
      if (self) self->settle();
    });
  });
}

// Over the whole window: it also keeps clicks from starting anything new.
void QuitAfterCurrentItem::showNotice() {
  if (!window_) return;
  if (!notice_) {
    notice_ = new QLabel(QuitAfterCurrentItemLocalizable::finishingCurrentItem(), window_);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    QFont font = notice_->font();
    font.setPixelSize(kNoticeTextPixels);
    font.setWeight(QFont::DemiBold);
    notice_->setFont(font);
    QColor shade = window_->palette().color(QPalette::Window);
    shade.setAlpha(kNoticeShadeAlpha);
    QPalette palette = notice_->palette();
    palette.setColor(QPalette::Window, shade);
    palette.setColor(QPalette::WindowText, window_->palette().color(QPalette::WindowText));
    notice_->setPalette(palette);
    notice_->setAutoFillBackground(true);
  }
  notice_->setGeometry(window_->rect());
  notice_->show();
  notice_->raise();
}

// The run is over: the close held back goes through now, whatever the run
// does next (a run still asking for its destination has begun no item).
void QuitAfterCurrentItem::settle() {
  finishing_ = false;
  settled_ = true;
  if (quit_) quit_();
}
