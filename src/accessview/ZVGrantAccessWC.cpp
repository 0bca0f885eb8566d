/*
 * Builds a fixed-size window as a stack of layers, styles it from a configurator and ends it once
 * access is granted. The constructor makes the view tree and registers for the activation
 * notification; setConfigurator styles the tree, setGrantAccessConfigurator puts the panel into
 * it, and presentFor hands the window to the owner's action. The views are held in QPointers, so a
 * window deleted elsewhere reads as null, which styling, embedding and dismissing check first. The
 * close button, a granted activation and the logo listener all end in dismiss().
 */
#include "accessview/ZVGrantAccessWC.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/BackgroundViewReplacement.h"
#include "accessview/ZVFullDiskAccessManager.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/TabsSheets.h"
#include "uikit/ViewPinning.h"
#include "uikit/WindowStyle.h"
#include "uikit/WindowWithCustomControls.h"

#include <QVBoxLayout>

namespace {
constexpr QSize kGrantWindowSize(720, 400);
// The row's height includes the gap above the text: 18 of spacing plus a field of 52 - 18 = 34.
constexpr int kGrantTitleRowHeight = 52;
constexpr int kGrantTitleTop = 18;
}  // namespace

ZVGrantAccessWC::ZVGrantAccessWC() {
  loadWindow();
  observers_.observe(QString::fromLatin1(ZVFullDiskAccessManager::kDidBecomeActiveNotification),
                     [this](const Notification&) { didBecomeActive(); });
}

// The window may have gone with a parent it was shown on.
ZVGrantAccessWC::~ZVGrantAccessWC() { delete window_.data(); }

// The layout: the background and the coloured window face fill the window;
// the band under the title keeps its corners square where the title row
// meets the panel; the panel fills the rest below the title.
void ZVGrantAccessWC::loadWindow() {
  window_ = new WindowWithCustomControls(QRect(QPoint(0, 0), kGrantWindowSize), WindowStyleMask::closable);
  window_->setFixedSize(kGrantWindowSize);
  auto* contentView = new QWidget;
  window_->setContentView(contentView);

  // Children added later are drawn over earlier ones, so this order puts the background at the
  // bottom, the coloured view above it, and the title and panel on top.
  backgroundViewContainer_ = new QWidget;
  ViewPinning::addSubviewFillingContainer(*contentView, *backgroundViewContainer_);
  windowBGColoredView_ = new ColoredView;
  ViewPinning::addSubviewFillingContainer(*contentView, *windowBGColoredView_);

  auto* face = new QWidget;
  ViewPinning::addSubviewFillingContainer(*contentView, *face);
  auto* rows = new QVBoxLayout(face);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  title_ = new AttributedTextField;
  title_->setFixedHeight(kGrantTitleRowHeight - kGrantTitleTop);
  title_->setTextAlignment(Qt::AlignHCenter);
  rows->addSpacing(kGrantTitleTop);
  rows->addWidget(title_);
  cornersFixer_ = new ColoredView;
  cornersFixer_->setFixedHeight(1);
  rows->addWidget(cornersFixer_);
  contentContainer_ = new QWidget;
  // The one row that stretches: of the window's 400 it gets 400 - 18 - 34 - 1 = 347.
  rows->addWidget(contentContainer_, 1);
  window_->stackView()->raise();
}

void ZVGrantAccessWC::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
  if (configurator_) applyConfigurator(*configurator_);
}

void ZVGrantAccessWC::applyConfigurator(const Configurator& configurator) {
  if (!window_) return;
  window_->setControlsLeading(configurator.controlsLeading);
  window_->setControlsTop(configurator.controlsTop);
  window_->setMovableByWindowBackground(false);
  window_->setTarget([this] { dismiss(); }, NSWindowButton::closeButton);
  BackgroundViewReplacement::replace(backgroundView_, configurator.backgroundView, backgroundViewContainer_);
  // Without a colour this layer is transparent and leaves the background view below it visible.
  windowBGColoredView_->setBackgroundColor(configurator.bgColor.value_or(QColor(Qt::transparent)));
  // Reads the colour back from the view set just before; in the other order the band would keep
  // the previous colour.
  cornersFixer_->setBackgroundColor(windowBGColoredView_->backgroundColor());
  windowBGColoredView_->setCornerRadius(configurator.windowCornerRadius);
  // Without a style the title field keeps the text it had.
  if (configurator.windowTitleStyle) {
    title_->setAttributedStringValue(configurator.windowTitleStyle->convert(configurator.windowTitle));
  }
}

void ZVGrantAccessWC::setGrantAccessConfigurator(const ZVGrantAccessVC::Configurator& configurator) {
  grantAccessVC_ = std::make_unique<ZVGrantAccessVC>();
  grantAccessVC_->setConfigurator(configurator);
  embedContentView(*grantAccessVC_->view());
}

void ZVGrantAccessWC::embedContentView(QWidget& view) {
  if (!contentContainer_) return;
  ViewPinning::addSubviewPinningEdges(*contentContainer_, view,
                                      {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width,
                                       LayoutAttribute::height});
  // Earlier views are not removed here, so the newest has to be raised to show.
  view.raise();
}

void ZVGrantAccessWC::presentFor(QWidget* parent, bool validate, std::function<void()> completion) {
  if (presentAction_) presentAction_(parent, validate, window_, std::move(completion));
}

void ZVGrantAccessWC::didBecomeActive() {
  // Asked again at each activation, so coming back without having granted access leaves the window
  // open.
  if (SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk)) dismiss();
}

// A sheet ends through its parent; a free window asks its owner to close it.
void ZVGrantAccessWC::dismiss() {
  if (window_) Tabs::endSheetOrRequestClose(*window_, std::nullopt);
}
