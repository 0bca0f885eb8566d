#pragma once

#include "windows/SignedIconsToolBarItemStateConfigurator.h"

#include <memory>

class SignedIconsToolBarViewController;

// Builds the Preferences window's tab toolbar (General, Disk Access) with its
// frame and the look of its tabs.
class PreferencesToolBarGenerator {
 public:
  // The look of a tab by its state: eleven looks over the sixteen states, a
  // background and one colour for icon and title.
  class Configurator : public SignedIconsToolBarItemStateConfigurator {
   public:
    QColor titleColor(const SignedIconsToolBarItem::State& state) const override;
    QColor iconColor(const SignedIconsToolBarItem::State& state) const override;
    QColor backgroundColor(const SignedIconsToolBarItem::State& state) const override;
    QMarginsF itemInsets() const override { return itemInsets_; }
    QSizeF iconFrameSize() const override { return iconFrameSize_; }
    double iconTitleOffset() const override { return iconTitleOffset_; }
    double cornerRadius() const override { return cornerRadius_; }
    std::shared_ptr<const AttributedStringGenerator> titleStyle(const QColor& textColor) const override;

   private:
    QMarginsF itemInsets_{11, 7, 11, 6};  // left, top, right, bottom
    QSizeF iconFrameSize_{32, 32};
    double iconTitleOffset_ = 3.0;
    double cornerRadius_ = 5.0;
  };

  static std::unique_ptr<SignedIconsToolBarViewController> generate();
};
