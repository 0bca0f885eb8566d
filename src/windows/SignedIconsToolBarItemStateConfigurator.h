#pragma once

#include "windows/SignedIconsToolBarItem.h"

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <memory>

class AttributedStringGenerator;

// Everything a toolbar tab looks like, supplied by the toolbar's client; the
// toolbar itself holds no colours, fonts or sizes for its tabs.
class SignedIconsToolBarItemStateConfigurator {
 public:
  virtual ~SignedIconsToolBarItemStateConfigurator() = default;

  virtual QColor titleColor(const SignedIconsToolBarItem::State& state) const = 0;
  virtual QColor iconColor(const SignedIconsToolBarItem::State& state) const = 0;
  virtual QColor backgroundColor(const SignedIconsToolBarItem::State& state) const = 0;
  // Left, top, right and bottom space around a tab's icon and title.
  virtual QMarginsF itemInsets() const = 0;
  virtual QSizeF iconFrameSize() const = 0;
  virtual double iconTitleOffset() const = 0;
  virtual double cornerRadius() const = 0;
  virtual std::shared_ptr<const AttributedStringGenerator> titleStyle(const QColor& textColor) const = 0;
};
