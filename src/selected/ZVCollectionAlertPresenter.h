#pragma once

#include "selected/CollectionAlertPresenter.h"

// The Selected list's alerts as ZVAlert windows run modally.
class ZVCollectionAlertPresenter : public CollectionAlertPresenter {
 public:
  CollectionAlertAnswer runModal(const CollectionAlert& alert) override;
};
