#include "uikit/ZVCustomAlertButtonConfig.h"

namespace {

// Leaves a style as it is.
class CBStyleModifier : public CustomButtonStyleModifier {
 public:
  void apply(CustomButtonStyle&) const override {}
};

}  // namespace

ZVCustomAlertButtonConfig ZVCustomAlertButtonConfig::empty() {
  return {std::make_shared<CBStyleModifier>(), HoverCustomButton::ImagesSet{}};
}
