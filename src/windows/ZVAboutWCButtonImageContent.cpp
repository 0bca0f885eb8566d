/*
 * Reads the stored variant by type: asking for the alternative that is not held yields a
 * default-constructed value, not an exception.
 */
#include "windows/ZVAboutWCButtonImageContent.h"

QIcon ZVAboutWCButtonImageContent::singleImage() const {
  const QIcon* image = std::get_if<QIcon>(&content_);
  return image ? *image : QIcon();
}

HoverCustomButton::ImagesSet ZVAboutWCButtonImageContent::imagesSetValue() const {
  const auto* set = std::get_if<HoverCustomButton::ImagesSet>(&content_);
  return set ? *set : HoverCustomButton::ImagesSet{};
}
