#include "windows/PreferencesGrantAccessView.h"

#include <QVBoxLayout>

PreferencesGrantAccessView::PreferencesGrantAccessView(PanelFactory factory, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuildContent();
}

void PreferencesGrantAccessView::rebuildContent() {
  if (contentVC_) {
    // Later, not now: the rebuild may run inside one of the old panel's
    // own handlers.
    contentVC_->hide();
    contentVC_->setParent(nullptr);
    contentVC_->deleteLater();
  }
  contentVC_ = factory_ ? factory_() : nullptr;
  if (contentVC_) layout()->addWidget(contentVC_);
}
