/*
 * Swaps one background view for another, detaching the old one before the new one goes in.
 */
#include "accessview/BackgroundViewReplacement.h"

#include "uikit/ViewPinning.h"

namespace BackgroundViewReplacement {

void replace(QPointer<QWidget>& stored, QWidget* view, QWidget* container) {
  const QPointer<QWidget> old = stored;
  stored = view;
  if (old && old == view) return;
  if (old) old->setParent(nullptr);
  // A null view therefore just removes the old one.
  if (!view || !container) return;
  ViewPinning::addSubviewFillingContainer(*container, *view);
  view->lower();
}

}  // namespace BackgroundViewReplacement
