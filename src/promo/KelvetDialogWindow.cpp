#include "promo/KelvetDialogWindow.h"

#include "promo/ConfinedTextBrowser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

KelvetDialogWindow::KelvetDialogWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new ConfinedTextBrowser(this);
  layout->addWidget(browser_);
}

void KelvetDialogWindow::closeEvent(QCloseEvent* event) {
  if (!closeRequested_) return QWidget::closeEvent(event);
  // The close goes through, so the application still quits when this was
  // its last window.
  closeRequested_();
  event->accept();
}

void KelvetDialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
  event->accept();
  close();
}
