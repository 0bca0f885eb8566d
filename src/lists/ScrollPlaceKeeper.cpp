#include "lists/ScrollPlaceKeeper.h"

#include <QAbstractItemView>
#include <QScrollBar>

ScrollPlaceKeeper::~ScrollPlaceKeeper() { QObject::disconnect(userScrolls_); }

void ScrollPlaceKeeper::willShow(const QByteArray& path, const QAbstractItemView& view) {
  if (path != shownPath_) {
    shownPath_ = path;
    forget();
    return;
  }
  if (place_) return;
  QScrollBar* bar = view.verticalScrollBar();
  place_ = bar->value();
  // A place the user scrolled from is hers no more.
  userScrolls_ = QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this] { forget(); });
}

void ScrollPlaceKeeper::restore(QAbstractItemView& view) {
  if (!place_) return;
  // The scroll range follows the rows only once they are laid out.
  view.doItemsLayout();
  QScrollBar* bar = view.verticalScrollBar();
  bar->setValue(*place_);
  if (bar->value() == *place_) forget();
}

void ScrollPlaceKeeper::forget() {
  place_.reset();
  QObject::disconnect(userScrolls_);
}
