#include "windows/SignedIconsToolBarViewController.h"

#include "windows/SignedIconsToolBarDelegate.h"
#include "windows/SignedIconsToolBarItemStateConfigurator.h"

SignedIconsToolBarViewController::SignedIconsToolBarViewController(QObject* parent) : QObject(parent) {}

SignedIconsToolBarViewController::~SignedIconsToolBarViewController() = default;

QWidget* SignedIconsToolBarViewController::view() {
  if (!view_) view_ = new QWidget;
  return view_;
}

bool SignedIconsToolBarViewController::isViewLoaded() const { return view_ != nullptr; }

void SignedIconsToolBarViewController::setSelectedIndex(std::optional<int> index) {
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  if (delegate_) delegate_->toolBarDidSelectItemAt(*this, index);
}

void SignedIconsToolBarViewController::setItems(std::vector<SignedIconsToolBarItem> items) { items_ = std::move(items); }

void SignedIconsToolBarViewController::setItemConfigurator(
    std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator) {
  itemConfigurator_ = std::move(configurator);
}

void SignedIconsToolBarViewController::setMinItemWidth(double width) { minItemWidth_ = width; }
void SignedIconsToolBarViewController::setSpacing(double spacing) { spacing_ = spacing; }
void SignedIconsToolBarViewController::setItemsInsets(QMarginsF insets) { itemsInsets_ = insets; }
void SignedIconsToolBarViewController::setDistribution(SignedIconsToolBarDistribution distribution) {
  distribution_ = distribution;
}
void SignedIconsToolBarViewController::setFillColor(QColor color) { fillColor_ = color; }
void SignedIconsToolBarViewController::setBorderColor(QColor color) { borderColor_ = color; }
void SignedIconsToolBarViewController::setBorderWidth(double width) { borderWidth_ = width; }
void SignedIconsToolBarViewController::setCornerRadius(double radius) { cornerRadius_ = radius; }
