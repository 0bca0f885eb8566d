/*
 * Sets up a frameless top-level window that fills no background and accepts focus by click or Tab.
 */
#include "windows/ZVPrivacyPolicyWindow.h"

ZVPrivacyPolicyWindow::ZVPrivacyPolicyWindow(const QRect& contentRect, unsigned, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(contentRect);
}
