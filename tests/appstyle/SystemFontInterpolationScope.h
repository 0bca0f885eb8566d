#pragma once

#include "appstyle/MarkupTextStyler.h"

// Sets the process-wide tracking-correction flag for one test and puts the
// old value back afterwards.
class SystemFontInterpolationScope {
 public:
  explicit SystemFontInterpolationScope(bool on) : previous_(MarkupTextStyler::useSystemFontInterpolation()) {
    MarkupTextStyler::setUseSystemFontInterpolation(on);
  }
  ~SystemFontInterpolationScope() { MarkupTextStyler::setUseSystemFontInterpolation(previous_); }
  SystemFontInterpolationScope(const SystemFontInterpolationScope&) = delete;
  SystemFontInterpolationScope& operator=(const SystemFontInterpolationScope&) = delete;

 private:
  bool previous_;
};
