#include "selected/RemoveAnimationContainer.h"

RemoveAnimationContainer::RemoveAnimationContainer(QWidget* parent) : view_(new QWidget(parent)) {}

RemoveAnimationContainer::~RemoveAnimationContainer() = default;

void RemoveAnimationContainer::showResults(QWidget* contentView, QWidget* descriptionView,
                                           const std::vector<QWidget*>& fadeOutViews,
                                           const std::vector<QWidget*>& fadeInViews, const QString& sizeText,
                                           const QString& countText) {
  (void)fadeOutViews;
  (void)fadeInViews;
  (void)sizeText;
  (void)countText;
  viewsToHide_ = {contentView, descriptionView};
  for (const auto& view : viewsToHide_) {
    if (view) view->hide();
  }
}

void RemoveAnimationContainer::hideResults() {
  for (const auto& view : viewsToHide_) {
    if (view) view->show();
  }
  viewsToHide_.clear();
  if (hideAnimationCompletion_) hideAnimationCompletion_();
}
