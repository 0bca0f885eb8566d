#include "lists/ScrollPlaceKeeper.h"

#include <QAbstractItemView>
#include <QScrollBar>

void ScrollPlaceKeeper::willShow(const QByteArray& path, const QAbstractItemView& view) {
  if (path != shownPath_) {
    shownPath_ = path;
    place_.reset();
    return;
  }
  if (!place_) place_ = view.verticalScrollBar()->value();
}

void ScrollPlaceKeeper::restore(QAbstractItemView& view) {
  if (!place_) return;
  // The scroll range follows the rows only once they are laid out.
  view.doItemsLayout();
  QScrollBar* bar = view.verticalScrollBar();
  bar->setValue(*place_);
  if (bar->value() == *place_) place_.reset();
}
