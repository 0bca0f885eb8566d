/*
 * Lays out a row of tabs in a bordered frame and keeps one optional selected index. Values set
 * before the view exists are stored, and viewDidLoad applies them once it is built. A click
 * travels from the tab to itemDidRequestSelection, which reads the index from the tab's identifier
 * and calls setSelectedIndex; that tells the delegate and then updates the tabs. Resizes of the
 * frame or the row reach viewDidLayout, which can switch the row to proportional widths.
 */
#include "windows/SignedIconsToolBarViewController.h"

#include "appstyle/StyledLineLabel.h"
#include "uikit/BorderedView.h"
#include "uikit/ZVEventAnnouncerView.h"
#include "windows/SignedIconsToolBarDelegate.h"
#include "windows/SignedIconsToolBarItemStateConfigurator.h"
#include "windows/SignedIconsToolBarItemViewController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace {
// Room a tab's title needs beyond its text and the tab's side insets.
constexpr int kTitleSlack = 12;
}  // namespace

SignedIconsToolBarViewController::SignedIconsToolBarViewController(QObject* parent) : QObject(parent) {}

SignedIconsToolBarViewController::~SignedIconsToolBarViewController() {
  controllers_.clear();
  delete view_.data();
}

QWidget* SignedIconsToolBarViewController::view() {
  if (!view_) {
    loadView();
    viewDidLoad();
  }
  return view_;
}

bool SignedIconsToolBarViewController::isViewLoaded() const { return view_ != nullptr; }

void SignedIconsToolBarViewController::loadView() {
  view_ = new BorderedView;
  frameLayout_ = new QHBoxLayout(view_);
  frameLayout_->setSpacing(0);
  leadingConstraint_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  frameLayout_->addItem(leadingConstraint_);
  stackView_ = new QWidget(view_);
  stackLayout_ = new QHBoxLayout(stackView_);
  stackLayout_->setContentsMargins(0, 0, 0, 0);
  frameLayout_->addWidget(stackView_);
  // With both spacers expanding, the spare width is split evenly and the row is centred; with the
  // leading one fixed, this one takes the spare width and the row stays left.
  frameLayout_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
  view_->installEventFilter(this);
  // Watched as well, since the row can change width while the frame keeps its own.
  stackView_->installEventFilter(this);
}

void SignedIconsToolBarViewController::viewDidLoad() {
  applyFrame();
  applyItemsInsets();
  stackLayout_->setSpacing(qRound(spacing_));
  applyDistribution();
  reloadItems();
}

void SignedIconsToolBarViewController::applyFrame() {
  if (!view_) return;
  view_->setFillColor(fillColor_);
  view_->setBorderColor(borderColor_);
  view_->setBorderWidth(borderWidth_);
  view_->setCornerRadius(cornerRadius_);
}

void SignedIconsToolBarViewController::applyItemsInsets() {
  if (!view_) return;
  // The right inset is kept but not used: the row's margin on the right is
  // the left one, which the fitting pass relies on.
  const QMargins insets = itemsInsets_.toMargins();
  frameLayout_->setContentsMargins(insets.left(), insets.top(), insets.left(), insets.bottom());
}

void SignedIconsToolBarViewController::applyDistribution() {
  if (!view_) return;
  const bool pinned = distribution_ == SignedIconsToolBarDistribution::fill;
  leadingConstraint_->changeSize(0, 0, pinned ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Minimum);
  // A spacer changed after it was added takes effect only once its layout is invalidated.
  frameLayout_->invalidate();
}

void SignedIconsToolBarViewController::reloadItems() {
  if (!view_) return;
  controllers_.clear();  // each old tab takes its view with it
  std::vector<std::shared_ptr<SignedIconsToolBarItemViewController>> tabs;
  for (size_t i = 0; i < items_.size(); ++i) {
    auto tab = std::make_shared<SignedIconsToolBarItemViewController>();
    tab->setItem(items_[i]);
    tab->view();
    tab->applyState();
    tab->setDelegate(this);
    tab->setSelected(selectedIndex_ == static_cast<int>(i));
    // The third tab gets "2", which itemDidRequestSelection turns back into the index.
    tab->setIdentifier(QString::number(i));
    tab->view()->setMinimumWidth(qRound(minItemWidth_));
    stackLayout_->addWidget(tab->view());
    tabs.push_back(std::move(tab));
  }
  // Set only when the row is complete, so a layout pass in between finds no tabs rather than some
  // of them.
  controllers_ = std::move(tabs);
  // New tabs have no stretch yet, and viewDidLayout returns early once sharing has begun.
  if (fillProportionally_) applyProportionalShares();
}

void SignedIconsToolBarViewController::setSelectedIndex(std::optional<int> index) {
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  // The index is stored before the delegate hears of it, and the look is taken from the stored
  // index afterwards, so a delegate that selects another tab during this call ends with that tab
  // lit.
  if (delegate_) delegate_->toolBarDidSelectItemAt(*this, index);
  updateSelectedLook();
}

void SignedIconsToolBarViewController::updateSelectedLook() {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->setSelected(selectedIndex_ == static_cast<int>(i));
}

void SignedIconsToolBarViewController::itemDidRequestSelection(SignedIconsToolBarItemViewController& item) {
  bool isNumber = false;
  const int index = item.identifier().toInt(&isNumber, 10);
  if (!isNumber) return;
  setSelectedIndex(index);
}

void SignedIconsToolBarViewController::setItems(std::vector<SignedIconsToolBarItem> items) {
  // The selected index is kept, so with index 1 the second tab of the new list is selected.
  items_ = std::move(items);
  reloadItems();
}

void SignedIconsToolBarViewController::setItemConfigurator(
    std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator) {
  itemConfigurator_ = std::move(configurator);
  for (const auto& tab : controllers_) {
    tab->setConfigurator(itemConfigurator_);
    tab->applyState();
  }
}

void SignedIconsToolBarViewController::setMinItemWidth(double width) {
  minItemWidth_ = width;
  for (const auto& tab : controllers_) tab->view()->setMinimumWidth(qRound(width));
}

void SignedIconsToolBarViewController::setSpacing(double spacing) {
  spacing_ = spacing;
  if (stackLayout_) stackLayout_->setSpacing(qRound(spacing));
}

void SignedIconsToolBarViewController::setItemsInsets(QMarginsF insets) {
  itemsInsets_ = insets;
  applyItemsInsets();
}

void SignedIconsToolBarViewController::setDistribution(SignedIconsToolBarDistribution distribution) {
  distribution_ = distribution;
  applyDistribution();
}

// Each frame setter loads the view, as the frame is the view's.
void SignedIconsToolBarViewController::setFillColor(QColor color) {
  fillColor_ = color;
  view();
  applyFrame();
}

void SignedIconsToolBarViewController::setBorderColor(QColor color) {
  borderColor_ = color;
  view();
  applyFrame();
}

void SignedIconsToolBarViewController::setBorderWidth(double width) {
  borderWidth_ = width;
  view();
  applyFrame();
}

void SignedIconsToolBarViewController::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  view();
  applyFrame();
}

bool SignedIconsToolBarViewController::eventFilter(QObject* watched, QEvent* event) {
  // The frame's layout has placed the row by the time a resize reaches here.
  if (event->type() == QEvent::Resize && (watched == view_ || watched == stackView_)) viewDidLayout();
  return QObject::eventFilter(watched, event);
}

void SignedIconsToolBarViewController::viewDidLayout() {
  if (!view_ || fillProportionally_ || distribution_ == SignedIconsToolBarDistribution::fill) return;
  // With a margin of 10, a row 400 wide in a frame 420 wide is squeezed; a row of 300 still has
  // room at its sides.
  const int rowWidth = stackView_->width();
  const int margin = frameLayout_->contentsMargins().left();
  // Only a row squeezed against its margins on both sides may need to share.
  if (view_->width() != rowWidth + 2 * margin) return;
  int needed = 0;
  for (const auto& tab : controllers_) needed += neededWidth(*tab);
  // Three tabs needing 130 each with a spacing of 10 need 390 + 20 = 410, so a row of 400 starts
  // sharing. An empty row is handled apart because the unsigned size() - 1 would wrap round.
  const int gaps = controllers_.empty() ? 0 : stackLayout_->spacing() * static_cast<int>(controllers_.size() - 1);
  if (rowWidth >= needed + gaps) return;
  fillProportionally_ = true;
  applyProportionalShares();
}

int SignedIconsToolBarViewController::neededWidth(SignedIconsToolBarItemViewController& tab) const {
  const QMargins insets = tab.contentLayout()->contentsMargins();
  // A title 102 wide with side insets of 8 needs 102 + 16 + 12 = 130. The icon's width is left
  // out.
  return tab.titleLabel()->sizeHint().width() + insets.left() + insets.right() + kTitleSlack;
}

// Row positions equal tab indices because the row holds tab views only. Needs of 150 and 75 give
// stretches of 2 to 1, as far as the minimum widths allow.
void SignedIconsToolBarViewController::applyProportionalShares() {
  for (size_t i = 0; i < controllers_.size(); ++i)
    stackLayout_->setStretch(static_cast<int>(i), neededWidth(*controllers_[i]));
}
