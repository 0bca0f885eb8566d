/*
 * Builds a toolbar tab's view on first use and restyles it from one stored state. The announcer
 * view reports hover, press and key-window changes; each of those handlers changes one flag in a
 * copy of the state and passes it to setState, which calls applyState only when something differs.
 * applyState then asks the configurator for colours, title style and sizes. A click changes
 * nothing here: it goes to the delegate, and the selected look comes back through setSelected.
 */
#include "windows/SignedIconsToolBarItemViewController.h"

#include "appstyle/StyledLineLabel.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/ImageExtensions.h"
#include "uikit/ZVEventAnnouncerView.h"
#include "windows/SignedIconsToolBarIconView.h"
#include "windows/SignedIconsToolBarItemStateConfigurator.h"
#include "windows/SignedIconsToolBarItemViewControllerDelegate.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// The plain look a tab has until a configurator gives it one.
constexpr int kPlainInset = 8;
constexpr int kPlainIconSide = 24;
constexpr int kPlainIconTitleOffset = 4;
}  // namespace

SignedIconsToolBarItemViewController::SignedIconsToolBarItemViewController() = default;

// view_ is a QPointer, so it is null here if the view was already destroyed with its parent, and
// the delete then does nothing.
SignedIconsToolBarItemViewController::~SignedIconsToolBarItemViewController() { delete view_.data(); }

ZVEventAnnouncerView* SignedIconsToolBarItemViewController::view() {
  if (!view_) {
    loadView();
    viewDidLoad();
  }
  return view_;
}

void SignedIconsToolBarItemViewController::loadView() {
  view_ = new ZVEventAnnouncerView;
  layout_ = new QVBoxLayout(view_);
  layout_->setContentsMargins(kPlainInset, kPlainInset, kPlainInset, kPlainInset);
  layout_->setSpacing(kPlainIconTitleOffset);
  imageView_ = new SignedIconsToolBarIconView(view_);
  imageView_->setFixedSize(kPlainIconSide, kPlainIconSide);
  layout_->addWidget(imageView_, 0, Qt::AlignHCenter);
  titleLabel_ = new StyledLineLabel(view_);
  // Passes mouse events over the title on to the announcer view that holds it.
  titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout_->addWidget(titleLabel_);
  view_->awakeFromNib();
}

void SignedIconsToolBarItemViewController::viewDidLoad() { applyState(); }

void SignedIconsToolBarItemViewController::setState(const SignedIconsToolBarItem::State& state) {
  if (state == state_) return;
  state_ = state;
  applyState();
}

void SignedIconsToolBarItemViewController::setSelected(bool selected) {
  // Changed in a copy, since setState compares with state_ and would see no difference if the flag
  // were set there first.
  SignedIconsToolBarItem::State state = state_;
  state.isSelected = selected;
  setState(state);
}

void SignedIconsToolBarItemViewController::applyState() {
  // setItem and setConfigurator only store their value, so a caller must run applyState after them
  // for the look to change.
  if (!view_ || !item_ || !configurator_) return;
  view_->setCornerRadius(configurator_->cornerRadius());
  view_->setBackgroundColor(configurator_->backgroundColor(state_));
  if (const auto self = weak_from_this().lock()) view_->setDelegate(self);

  // The icon is tinted when it is drawn, with the state of that moment.
  std::weak_ptr<const SignedIconsToolBarItemViewController> weakSelf = weak_from_this();
  // The handler holds the tab weakly: the tab owns the view and so this icon, and a strong pointer
  // here would keep the tab alive for good.
  imageView_->setDrawingHandler([weakSelf](QPainter& painter, const QRectF& rect) {
    if (const auto self = weakSelf.lock()) self->drawIcon(painter, rect);
  });

  const auto generator = configurator_->titleStyle(configurator_->titleColor(state_));
  titleLabel_->setAttributedStringValue(generator ? generator->convert(item_->title)
                                                  : AttributedString{item_->title, {}});

  const QMarginsF insets = configurator_->itemInsets();
  layout_->setContentsMargins(insets.toMargins());
  imageView_->setFixedSize(configurator_->iconFrameSize().toSize());
  layout_->setSpacing(qRound(configurator_->iconTitleOffset()));
}

void SignedIconsToolBarItemViewController::drawIcon(QPainter& painter, const QRectF& rect) const {
  if (!item_ || !configurator_ || item_->templateIcon.isNull()) return;
  const QIcon icon = ImageExtensions::tinted(item_->templateIcon, configurator_->iconColor(state_));
  // toAlignedRect grows to whole pixels: a span from 0.5 to 24.5 becomes 0 to 25.
  icon.paint(&painter, rect.toAlignedRect());
}

void SignedIconsToolBarItemViewController::isInKeyWindowChanged(ZVEventAnnouncerView& view) {
  SignedIconsToolBarItem::State state = state_;
  state.isInKeyWindow = view.isInKeyWindow();
  setState(state);
}

void SignedIconsToolBarItemViewController::isHoveredChanged(ZVEventAnnouncerView& view) {
  SignedIconsToolBarItem::State state = state_;
  state.isHovered = view.isHovered();
  setState(state);
}

void SignedIconsToolBarItemViewController::isPressedChanged(ZVEventAnnouncerView& view) {
  SignedIconsToolBarItem::State state = state_;
  state.isPressed = view.isPressed();
  setState(state);
}

void SignedIconsToolBarItemViewController::shouldSelect(ZVEventAnnouncerView&) {
  if (delegate_) delegate_->itemDidRequestSelection(*this);
}
