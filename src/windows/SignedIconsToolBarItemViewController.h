#pragma once

#include "uikit/ZVEventAnnouncerView.h"
#include "uikit/ZVEventAnnouncerViewDelegate.h"
#include "windows/SignedIconsToolBarItem.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QVBoxLayout;
class SignedIconsToolBarIconView;
class SignedIconsToolBarItemStateConfigurator;
class SignedIconsToolBarItemViewControllerDelegate;
class StyledLineLabel;
class ZVEventAnnouncerView;

// One tab of the icon tab toolbar: an icon above a title on an announcer view
// that reports hovering, pressing, the window's key state and clicks. Its look
// for each state comes wholly from its configurator; without one (or without
// an item) the tab keeps its plain look and, since it becomes its view's
// delegate only when a look is applied, hears nothing of the pointer.
// Made only by the toolbar, which owns it; the view is built on the first
// call of view() and belongs to the tab.
class SignedIconsToolBarItemViewController : public ZVEventAnnouncerViewDelegate,
                                             public std::enable_shared_from_this<SignedIconsToolBarItemViewController> {
 public:
  SignedIconsToolBarItemViewController();
  ~SignedIconsToolBarItemViewController() override;
  SignedIconsToolBarItemViewController(const SignedIconsToolBarItemViewController&) = delete;
  SignedIconsToolBarItemViewController& operator=(const SignedIconsToolBarItemViewController&) = delete;

  // Loads the view on first use.
  ZVEventAnnouncerView* view();
  bool isViewLoaded() const { return view_ != nullptr; }

  // Held, not owned: the toolbar outlives its tabs.
  SignedIconsToolBarItemViewControllerDelegate* delegate() const { return delegate_; }
  void setDelegate(SignedIconsToolBarItemViewControllerDelegate* delegate) { delegate_ = delegate; }

  const std::optional<SignedIconsToolBarItem>& item() const { return item_; }
  void setItem(std::optional<SignedIconsToolBarItem> item) { item_ = std::move(item); }

  const std::shared_ptr<const SignedIconsToolBarItemStateConfigurator>& configurator() const { return configurator_; }
  void setConfigurator(std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator) {
    configurator_ = std::move(configurator);
  }

  const SignedIconsToolBarItem::State& state() const { return state_; }
  // Re-applies the look when any flag differs from the old state.
  void setState(const SignedIconsToolBarItem::State& state);
  void setSelected(bool selected);

  // The tab's index in its toolbar as decimal text.
  const QString& identifier() const { return identifier_; }
  void setIdentifier(const QString& identifier) { identifier_ = identifier; }

  // The parts of the view (null before it is loaded). The layout's margins
  // are the space around icon and title, its spacing the gap between them.
  QVBoxLayout* contentLayout() const { return layout_; }
  SignedIconsToolBarIconView* imageView() const { return imageView_; }
  StyledLineLabel* titleLabel() const { return titleLabel_; }

  // Applies the configurator's look for the current state.
  virtual void applyState();

  void isInKeyWindowChanged(ZVEventAnnouncerView& view) override;
  void isHoveredChanged(ZVEventAnnouncerView& view) override;
  void isPressedChanged(ZVEventAnnouncerView& view) override;
  void shouldSelect(ZVEventAnnouncerView& view) override;

 protected:
  virtual void viewDidLoad();

 private:
  void loadView();
  void drawIcon(QPainter& painter, const QRectF& rect) const;

  SignedIconsToolBarItemViewControllerDelegate* delegate_ = nullptr;
  std::optional<SignedIconsToolBarItem> item_;
  std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator_;
  SignedIconsToolBarItem::State state_;
  QString identifier_;
  QPointer<ZVEventAnnouncerView> view_;
  QVBoxLayout* layout_ = nullptr;
  SignedIconsToolBarIconView* imageView_ = nullptr;
  StyledLineLabel* titleLabel_ = nullptr;
};
