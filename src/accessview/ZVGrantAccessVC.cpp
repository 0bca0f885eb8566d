#include "accessview/ZVGrantAccessVC.h"

ZVGrantAccessVC::ZVGrantAccessVC() = default;

ZVGrantAccessVC::~ZVGrantAccessVC() = default;

QWidget* ZVGrantAccessVC::view() {
  if (!view_) view_ = new QWidget;
  return view_;
}

void ZVGrantAccessVC::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
}
