/*
 * Lays out the title band over the tab area and swaps the tab views in and out of it. A tab choice
 * travels through the toolbar: selectTab sets its index, the toolbar reports to
 * toolBarDidSelectItemAt, and showContent brings in the view. Both tab views are made once and
 * kept; which one is shown is recorded only by its parent widget. The application's activation
 * notification rebuilds the grant-access panel.
 */
#include "windows/PreferencesMainView.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/RoundedCornersClip.h"
#include "uikit/ViewPinning.h"
#include "windows/PreferencesGeneralView.h"
#include "windows/PreferencesGrantAccessView.h"
#include "windows/PreferencesLocalizable.h"
#include "windows/PreferencesToolBarGenerator.h"
#include "windows/SignedIconsToolBarViewController.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The title sits right of the close control, on its row.
constexpr int kTitleLeft = 56;
constexpr int kTitleTop = 14;
constexpr int kTitleHeight = 24;
constexpr int kToolBarHeight = 69;
// Wide enough for both titles; the toolbar's own hint squeezes them.
constexpr int kToolBarMinimumWidth = 250;

}  // namespace

// Both tab views start as hidden children of this view. The container gets its layout here because
// showContent adds to it, and awakeFromNib comes last because it uses all the widgets and the
// toolbar.
PreferencesMainView::PreferencesMainView(std::function<QWidget*()> grantAccessPanelFactory, QWidget* parent)
    : PopupWindowMainView(parent),
      generalView_(new PreferencesGeneralView(this)),
      grantAccessView_(new PreferencesGrantAccessView(std::move(grantAccessPanelFactory), this)),
      toolBarContainerView_(new QWidget(this)),
      tabContainerView_(new QWidget(this)),
      windowTitle_(new AttributedTextField(this)),
      titlebarBackgroundView_(new ColoredView(this)),
      toolBar_(PreferencesToolBarGenerator::generate()) {
  generalView_->hide();
  grantAccessView_->hide();
  auto* tabLayout = new QVBoxLayout(tabContainerView_);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  // Puts the band's background beneath its siblings, so that it doesn't cover the title and the
  // toolbar.
  titlebarBackgroundView_->lower();
  awakeFromNib();
}

PreferencesMainView::~PreferencesMainView() {
  // The toolbar is a member and is destroyed after this body has run; without the reset it would
  // still point at a delegate that is being torn down.
  toolBar_->setDelegate(nullptr);
}

void PreferencesMainView::awakeFromNib() {
  const auto titleStyle = TextStyleApplierGenerator::generator(nsColor(FigmaColor::text_main_100percents),
                                                               FigmaTextStyle::style32);
  windowTitle_->setAttributedStringValue(titleStyle->convert(PreferencesLocalizable::preferencesWindowTitle()));
  toolBar_->setDelegate(this);
  ViewPinning::addSubviewFillingContainer(*toolBarContainerView_, *toolBar_->view());
  observers_.observe(QStringLiteral("NSApplicationDidBecomeActiveNotification"),
                     [this](const Notification&) { didBecomeActive(); });
  setCornerRadius(VSLUIConstants::popupCornerRadius);
  titlebarBackgroundView_->setBackgroundColor(nsColor(FigmaColor::dark_3_24percents));
  RoundedCornersClip::install(*titlebarBackgroundView_, VSLUIConstants::popupCornerRadius,
                              RoundedCornersClip::topLeft | RoundedCornersClip::topRight);
  // The band is drawn by titlebarBackgroundView, not by the popup's header.
  setDrawHeader(false);
  setDrawSolidBase(true);
  setGradientBorderConfig(PopupGradientBorderConfig{nsColor(FigmaColor::vsl_stroke_gradientcomponent0),
                                                    nsColor(FigmaColor::vsl_stroke_gradientcomponent1), 1.0});
  layoutBand();
}

void PreferencesMainView::resizeEvent(QResizeEvent* event) {
  PopupWindowMainView::resizeEvent(event);
  layoutBand();
}

// For a width of 600 and a toolbar hint of 200, the toolbar is 250 wide at x = 175 and y = (89 -
// 69) / 2 = 10. In a view only 200 wide it shrinks to 200 at x = 0. The tab area's height is held
// at 0 when the view is shorter than the band.
void PreferencesMainView::layoutBand() {
  const int band = static_cast<int>(kTitleBarHeight);
  titlebarBackgroundView_->setGeometry(0, 0, width(), band);
  windowTitle_->setGeometry(kTitleLeft, kTitleTop, windowTitle_->sizeHint().width(), kTitleHeight);
  const int toolBarWidth = std::min(width(), std::max(kToolBarMinimumWidth, toolBar_->view()->sizeHint().width()));
  toolBarContainerView_->setGeometry((width() - toolBarWidth) / 2, (band - kToolBarHeight) / 2, toolBarWidth,
                                     kToolBarHeight);
  tabContainerView_->setGeometry(0, band, width(), std::max(0, height() - band));
}

// The enum's values double as toolbar indices, so both orders must change together.
void PreferencesMainView::selectTab(PreferencesMainViewTab tab) { toolBar_->setSelectedIndex(static_cast<int>(tab)); }

void PreferencesMainView::loadDefaultInformationForAllTabs() {
  generalView_->loadDefaultInformation();
  grantAccessView_->loadDefaultInformation();
}

void PreferencesMainView::refreshDiskAccessTab() { grantAccessView_->refresh(); }

QWidget* PreferencesMainView::viewOf(PreferencesMainViewTab tab) const {
  return tab == PreferencesMainViewTab::general ? static_cast<QWidget*>(generalView_) : grantAccessView_;
}

// Sends whatever the container holds back to this view, then refreshes the chosen tab before it
// becomes visible, so old values don't flash up. Choosing the tab already shown goes the same way
// and refreshes it.
void PreferencesMainView::showContent(PreferencesMainViewTab tab) {
  for (QWidget* shown : tabContainerView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    shown->hide();
    shown->setParent(this);
  }
  QWidget* view = viewOf(tab);
  // QWidget and PreferencesViewProtocol are unrelated bases, so only a dynamic_cast gets from one
  // to the other. A tab view without the protocol would throw std::bad_cast here.
  dynamic_cast<PreferencesViewProtocol&>(*view).updateData();
  tabContainerView_->layout()->addWidget(view);
  // The view was hidden explicitly, so adding it to the layout isn't enough to make it appear.
  view->show();
}

// Goes by parent rather than visibility, so the answer also holds while the window itself is
// hidden.
std::optional<PreferencesMainViewTab> PreferencesMainView::shownTab() const {
  for (PreferencesMainViewTab tab : allPreferencesMainViewTabs()) {
    if (viewOf(tab)->parentWidget() == tabContainerView_) return tab;
  }
  return std::nullopt;
}

// No index, or one without a tab such as 2, leaves the present content in place.
void PreferencesMainView::toolBarDidSelectItemAt(SignedIconsToolBarViewController&, std::optional<int> index) {
  if (!index) return;
  if (const std::optional<PreferencesMainViewTab> tab = preferencesMainViewTabFromRawValue(*index)) showContent(*tab);
}
