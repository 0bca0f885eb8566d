#include "appstyle/SuccessRemoveResultsAnimationView.h"

SuccessRemoveResultsAnimationView::SuccessRemoveResultsAnimationView(QWidget* parent) : QWidget(parent) {}

void SuccessRemoveResultsAnimationView::playSuccessAnimation(const QString& sizeText, const QString& summaryText,
                                                             double delay) {
  (void)sizeText;
  (void)summaryText;
  showResultsDelay_ = delay;
}
