#pragma once

#include "uikit/AttributedString.h"

// One half of a selection-info footer: a value, its unit and a state line.
class ZVFilesSizePresenter {
 public:
  virtual ~ZVFilesSizePresenter() = default;
  virtual AttributedString valueAttributedString() const = 0;
  virtual void setValueAttributedString(const AttributedString& value) = 0;
  virtual AttributedString metrixAttributedString() const = 0;
  virtual void setMetrixAttributedString(const AttributedString& value) = 0;
  virtual AttributedString stateAttributedString() const = 0;
  virtual void setStateAttributedString(const AttributedString& value) = 0;
};
