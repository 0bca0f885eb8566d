/*
 * Builds a popup's background on the first call of view(): loadView makes the widgets, then
 * viewDidLoad gives them their radius and header height. The widgets are held by QPointer, so they
 * read as null once a parent has destroyed them.
 */
#include "appstyle/PopupWindowBackgroundVC.h"

#include "appstyle/PopupWindowMainView.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/AdaptiveBlendViewControllerContainer.h"

#include <QGridLayout>

PopupWindowBackgroundVC::PopupWindowBackgroundVC(double headerHeight) : headerHeight_(headerHeight) {}

PopupWindowBackgroundVC::PopupWindowBackgroundVC() : PopupWindowBackgroundVC(VSLUIConstants::popupHeaderHeight) {}

PopupWindowBackgroundVC::~PopupWindowBackgroundVC() {
  // A view placed in a parent belongs to that parent; only one still without a parent is deleted
  // here.
  if (view_ && !view_->parent()) delete view_;
}

QWidget* PopupWindowBackgroundVC::view() {
  // loadView has to set view_, in an override too, or each later call would load again.
  if (!view_) {
    loadView();
    viewDidLoad();
  }
  return view_;
}

PopupWindowMainView* PopupWindowBackgroundVC::mainView() const {
  return qobject_cast<PopupWindowMainView*>(mainView_.data());
}

void PopupWindowBackgroundVC::loadView() {
  view_ = new QWidget;
  view_->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QGridLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  // The blending background first, so that the main view lies above it.
  adaptiveBlend_ = new AdaptiveBlendViewControllerContainer(view_);
  // Both widgets share grid cell (0, 0), so they overlap at full size instead of lying side by
  // side.
  layout->addWidget(adaptiveBlend_, 0, 0);
  mainView_ = new PopupWindowMainView(view_);
  layout->addWidget(mainView_, 0, 0);
}

void PopupWindowBackgroundVC::viewDidLoad() {
  viewCornerRadius_ = VSLUIConstants::popupCornerRadius;
  if (adaptiveBlend_) {
    adaptiveBlendCornerRadius_ = VSLUIConstants::popupCornerRadius;
    adaptiveBlend_->setCornerRadius(adaptiveBlendCornerRadius_);
  }
  // The height is handed over only here, so setHeaderHeight has to come before the first view() to
  // have an effect on the main view.
  if (PopupWindowMainView* main = mainView()) main->setHeaderHeight(headerHeight_);
}
