/*
 * Passes requests to show news to the promotion manager's news component, and requests to hide to
 * the shared controllers of the news and catalogue dialogs. The component is fetched anew for each
 * request, since it can be replaced; when it is null, showing does nothing.
 */
#include "promo/PromotionCover.h"

#include "promo/KelvetDialogWC.h"
#include "promo/NewsDialogWC.h"
#include "promo/PromoManager.h"

namespace {

AbstractNewsManager* coverNews() { return PromoManager::getInstance().newsManager(); }

}  // namespace

// Called for its effect: the first call makes the manager and loads the addresses.
PromotionCover::PromotionCover() { PromoManager::getInstance(); }

PromotionCover& PromotionCover::shared() {
  static PromotionCover cover;
  return cover;
}

void PromotionCover::showNewsAtPosition(QPoint position, QPoint anchor) {
  if (AbstractNewsManager* manager = coverNews()) manager->showAtPosition(position, anchor);
}

void PromotionCover::showNewsWindow() {
  if (AbstractNewsManager* manager = coverNews()) manager->showWindowAutomatically();
}

void PromotionCover::hideWindows() {
  NewsDialogWC::sharedController().hideItself();
  KelvetDialogWC::sharedController().hideItself();
}

void PromotionCover::onGoodMomentToAutoShowNews() {
  AbstractNewsManager* manager = coverNews();
  if (manager && manager->hasFreshNews()) manager->showAutomatically();
}
