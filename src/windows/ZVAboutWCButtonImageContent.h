#pragma once

#include "uikit/HoverCustomButton.h"

#include <QIcon>
#include <variant>

// What an About window icon button shows: one image for every state, or a
// normal, hover and pressed set.
class ZVAboutWCButtonImageContent {
 public:
  static ZVAboutWCButtonImageContent image(const QIcon& image) { return ZVAboutWCButtonImageContent(image); }
  static ZVAboutWCButtonImageContent imagesSet(const HoverCustomButton::ImagesSet& set) {
    return ZVAboutWCButtonImageContent(set);
  }

  bool isImagesSet() const { return std::holds_alternative<HoverCustomButton::ImagesSet>(content_); }
  // The single image; a null icon for a set.
  QIcon singleImage() const;
  // The set; all null icons for a single image.
  HoverCustomButton::ImagesSet imagesSetValue() const;

 private:
  explicit ZVAboutWCButtonImageContent(std::variant<QIcon, HoverCustomButton::ImagesSet> content)
      : content_(std::move(content)) {}

  std::variant<QIcon, HoverCustomButton::ImagesSet> content_;
};
