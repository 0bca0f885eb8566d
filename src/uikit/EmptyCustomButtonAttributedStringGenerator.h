#pragma once

#include "uikit/CustomButtonAttributedStringGenerator.h"

// The title generator every button starts with: the text as it is, with the
// present attributes over the whole text (none when no attribute is set).
// Titles are never read as markup.
class EmptyCustomButtonAttributedStringGenerator : public CustomButtonAttributedStringGenerator {
 public:
  const ButtonTitleAttributes& attributes() const override { return attributes_; }
  void setAttributes(ButtonTitleAttributes attributes) override { attributes_ = std::move(attributes); }

  AttributedString convert(const QString& text) const override;
  QString escape(const QString& text) const override { return text; }

 private:
  ButtonTitleAttributes attributes_;
};
