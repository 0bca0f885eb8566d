#include "promo/PromoManager.h"

// The support e-mail lives apart from the version texts.
void PromoManager::createEmailOfType(const std::optional<QString>&, const std::optional<QString>&,
                                     EmailCompletion done) {
  if (done) done(false);
}
