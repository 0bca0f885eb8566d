#pragma once

#include "appstyle/PopupWindowBackgroundStyle.h"
#include "appstyle/PopupWindowMainView.h"
#include "runtime/NotificationCenter.h"
#include "uikit/ColoredView.h"
#include "windows/PreferencesMainViewTab.h"
#include "windows/SignedIconsToolBarDelegate.h"

#include <QPointer>
#include <functional>
#include <memory>

class AttributedTextField;
class PreferencesGeneralView;
class PreferencesGrantAccessView;
class SignedIconsToolBarViewController;

// The Preferences window's content: a title band with the title and the tab
// toolbar, and below it the container that shows the chosen tab's view. The
// Disk Access tab is rebuilt on every activation of the application, even
// while General shows.
class PreferencesMainView : public PopupWindowMainView, public SignedIconsToolBarDelegate {
  Q_OBJECT

 public:
  static constexpr double kTitleBarHeight = 89.0;

  explicit PreferencesMainView(std::function<QWidget*()> grantAccessPanelFactory, QWidget* parent = nullptr);
  ~PreferencesMainView() override;

  PreferencesGeneralView* generalView() const { return generalView_; }
  PreferencesGrantAccessView* grantAccessView() const { return grantAccessView_; }
  QWidget* toolBarContainerView() const { return toolBarContainerView_; }
  QWidget* tabContainerView() const { return tabContainerView_; }
  AttributedTextField* windowTitle() const { return windowTitle_; }
  ColoredView* titlebarBackgroundView() const { return titlebarBackgroundView_; }
  double titleBarHeight() const { return kTitleBarHeight; }
  SignedIconsToolBarViewController& toolBar() const { return *toolBar_; }

  void selectTab(PreferencesMainViewTab tab);
  void loadDefaultInformationForAllTabs();
  void refreshDiskAccessTab();
  void showContent(PreferencesMainViewTab tab);
  // The tab whose view the container shows, if any.
  std::optional<PreferencesMainViewTab> shownTab() const;

  void toolBarDidSelectItemAt(SignedIconsToolBarViewController& toolBar, std::optional<int> index) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void awakeFromNib();
  void layoutBand();
  void didBecomeActive() { refreshDiskAccessTab(); }
  QWidget* viewOf(PreferencesMainViewTab tab) const;

  // A tab's view not shown goes back to this view, hidden, so that it lives
  // on for its next showing.
  PreferencesGeneralView* generalView_;
  PreferencesGrantAccessView* grantAccessView_;
  QWidget* toolBarContainerView_;
  QWidget* tabContainerView_;
  AttributedTextField* windowTitle_;
  QPointer<ColoredView> titlebarBackgroundView_;
  std::unique_ptr<SignedIconsToolBarViewController> toolBar_;
  NotificationObserverScope observers_;
};
