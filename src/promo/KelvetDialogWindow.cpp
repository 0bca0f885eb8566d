#include "promo/KelvetDialogWindow.h"

#include "promo/KelvetTextBrowser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

KelvetDialogWindow::KelvetDialogWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new KelvetTextBrowser(this);
  layout->addWidget(browser_);
}

void KelvetDialogWindow::closeEvent(QCloseEvent* event) {
  if (!closeRequested_) return QWidget::closeEvent(event);
  event->ignore();
  closeRequested_();
}

void KelvetDialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
  event->accept();
  close();
}
