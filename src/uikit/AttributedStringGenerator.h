#pragma once

#include "uikit/AttributedString.h"

#include <QString>

// Turns plain texts into styled texts. A generator that reads markup uses
// `escape` to protect a plain text before it is mixed into markup; one
// without markup returns the text unchanged.
class AttributedStringGenerator {
 public:
  virtual ~AttributedStringGenerator() = default;
  virtual AttributedString convert(const QString& text) const = 0;
  virtual QString escape(const QString& text) const = 0;
};
