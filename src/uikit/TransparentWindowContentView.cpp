/*
 * Sets up a see-through widget whose background Qt does not fill.
 */
#include "uikit/TransparentWindowContentView.h"

TransparentWindowContentView::TransparentWindowContentView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}
