#include "accessview/GrantAccessFactory.h"

#include "accessview/ZVGrantAccessVC.h"

std::unique_ptr<ZVGrantAccessVC> GrantAccessFactory::generateGrantAccessVC() {
  return std::make_unique<ZVGrantAccessVC>();
}
