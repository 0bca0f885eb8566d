#pragma once

#include "uikit/AttributedStringGenerator.h"

// The generator without markup: the text as it is, with no styled ranges.
class EmptyAttributedStringGenerator : public AttributedStringGenerator {
 public:
  AttributedString convert(const QString& text) const override;
  QString escape(const QString& text) const override;
};
