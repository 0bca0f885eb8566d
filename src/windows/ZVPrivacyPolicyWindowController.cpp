/*
 * Builds the agreement window in code, styles it from a configurator and passes the two button
 * presses to a delegate. Construction creates all the views first and then sets the texts that
 * need no configurator; setConfigurator supplies the rest and may be called again to restyle the
 * same views. The window owns its views, and the controller deletes the window. The background
 * view is the one part that comes from outside, and setBackgroundView handles its replacement and
 * deletion.
 */
#include "windows/ZVPrivacyPolicyWindowController.h"

#include "appstyle/AttributedStringLayout.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/ViewPinning.h"
#include "uikit/ZVTextViewContainer.h"
#include "windows/PrivacyPolicyLocalizable.h"
#include "windows/PrivacyPolicyWindowControllerDelegate.h"
#include "windows/ZVPrivacyPolicyBottomBarView.h"
#include "windows/ZVPrivacyPolicyWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Serves both as the window's first geometry and as the size asked for when the background picture
// is rendered.
constexpr QRect kWindowFrame(0, 0, 480, 280);
constexpr int kSideMargin = 32;
constexpr int kTitleTop = 40;
// At the initial height of 280 the bar leaves 208 above it, and 168 once the 40 above the title is
// taken off.
constexpr int kBottomBarHeight = 72;
constexpr QSize kButtonSize(120, 36);

}  // namespace

// The order matters: awakeFromNib uses the views without null checks, so loadWindow must have
// created them.
ZVPrivacyPolicyWindowController::ZVPrivacyPolicyWindowController() {
  loadWindow();
  awakeFromNib();
}

// Deleting the window deletes its child views too, so none of the raw view pointers may be deleted
// separately.
ZVPrivacyPolicyWindowController::~ZVPrivacyPolicyWindowController() { delete window_; }

QWidget* ZVPrivacyPolicyWindowController::window() const { return window_; }

void ZVPrivacyPolicyWindowController::loadWindow() {
  window_ = new ZVPrivacyPolicyWindow(kWindowFrame);
  window_->setObjectName(QStringLiteral("ZVPrivacyPolicyWindowController"));
  auto* windowLayout = new QGridLayout(window_);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  contentView_ = new ColoredView(window_);
  windowLayout->addWidget(contentView_, 0, 0);

  // Back to front: the background view's container, the central
  // background, the picture, then the texts and the bottom bar.
  auto* stack = new QGridLayout(contentView_);
  // All the layers share cell (0, 0) and so fill the same area. Which one covers which follows
  // from the order the sibling widgets are created in, so moving a creation changes what is
  // visible.
  stack->setContentsMargins(0, 0, 0, 0);
  backgroundContainerView_ = new QWidget(contentView_);
  stack->addWidget(backgroundContainerView_, 0, 0);
  centralBakgroundView_ = new ColoredView(contentView_);
  stack->addWidget(centralBakgroundView_, 0, 0);
  bgImageView_ = new QLabel(contentView_);
  // The label stretches its pixmap to its own size, without keeping the proportions.
  bgImageView_->setScaledContents(true);
  bgImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  stack->addWidget(bgImageView_, 0, 0);

  auto* front = new QWidget(contentView_);
  stack->addWidget(front, 0, 0);
  auto* column = new QVBoxLayout(front);
  column->setContentsMargins(0, kTitleTop, 0, 0);
  column->setSpacing(0);
  titleLabel_ = new AttributedTextField(front);
  auto* title = new QHBoxLayout;
  title->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  title->addWidget(titleLabel_);
  column->addLayout(title);
  // A fixed-height gap that starts at 0; applyConfigurator sets its real height. The column layout
  // owns it.
  descriptionTopConstraint_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column->addItem(descriptionTopConstraint_);
  buttonsTitleTextViewContainer_ = new ZVTextViewContainer(front);
  auto* description = new QHBoxLayout;
  description->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  description->addWidget(buttonsTitleTextViewContainer_);
  column->addLayout(description);
  // Takes up the spare height, which keeps the bottom bar at the lower edge however short the
  // description is.
  column->addStretch(1);
  // The central background's corners meet the bottom bar here; with a
  // bottom bar that rounds only its lower corners there is nothing to
  // square off, so both fixers take no room.
  centralBackgroundCornersFixer_ = new ColoredView(front);
  centralBackgroundCornersFixer_->setFixedHeight(0);
  column->addWidget(centralBackgroundCornersFixer_);
  cornerFixer_ = new ColoredView(front);
  cornerFixer_->setFixedHeight(0);
  column->addWidget(cornerFixer_);
  column->addWidget(makeBottomBar(front));
  connect(quitButton_, &QAbstractButton::clicked, this, [this] { quitButtonAction(); });
  connect(acceptButton_, &QAbstractButton::clicked, this, [this] { acceptButtonAction(); });
}

// Builds the bar and sets quitButton_ and acceptButton_, so loadWindow can connect their signals
// only after this call.
QWidget* ZVPrivacyPolicyWindowController::makeBottomBar(QWidget* parent) {
  bottomBarColoredView_ = new ZVPrivacyPolicyBottomBarView(parent);
  bottomBarColoredView_->setFixedHeight(kBottomBarHeight);
  auto* bar = new QVBoxLayout(bottomBarColoredView_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  separateLineColoredView_ = new CustomSeparator(bottomBarColoredView_);
  separateLineColoredView_->setFixedHeight(1);
  bar->addWidget(separateLineColoredView_);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  buttons->setSpacing(12);
  // The leading stretch pushes the buttons to the trailing edge. In a width of 480 the margins
  // leave 416, the buttons and their gap take 120 + 12 + 120 = 252, and the stretch gets 164.
  buttons->addStretch(1);
  quitButton_ = new HoverCustomButton(bottomBarColoredView_);
  acceptButton_ = new HoverCustomButton(bottomBarColoredView_);
  for (HoverCustomButton* button : {quitButton_, acceptButton_}) {
    button->setFixedSize(kButtonSize);
    button->setImagePosition(ButtonImagePosition::imageOverlaps);
    button->setUseCursor(QCursor(Qt::PointingHandCursor));
    buttons->addWidget(button);
  }
  bar->addLayout(buttons, 1);
  return bottomBarColoredView_;
}

void ZVPrivacyPolicyWindowController::awakeFromNib() {
  if (window_) window_->setAttribute(Qt::WA_TranslucentBackground);
  bottomBarColoredView_->setAttribute(Qt::WA_NoSystemBackground);
  // During construction the configurator is still empty, so this returns at once and the window
  // stays unstyled until setConfigurator is called.
  applyConfigurator(configurator_);
  acceptButton_->setTitle(PrivacyPolicyLocalizable::accept());
  quitButton_->setTitle(PrivacyPolicyLocalizable::quit());
  quitButton_->awakeFromNib();
  acceptButton_->awakeFromNib();
  buttonsTitleTextViewContainer_->setTextSelectionEnabled(false);
}

// An empty value is stored as well, but it changes nothing on screen: the views keep the look
// applied last.
void ZVPrivacyPolicyWindowController::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
  applyConfigurator(configurator_);
}

// Copies every setting into the views. A null text or button style is skipped and leaves what was
// there before, while colours, images, radii and the background view are overwritten each time,
// even by empty values.
void ZVPrivacyPolicyWindowController::applyConfigurator(const std::optional<Configurator>& configurator) {
  if (!configurator || !window_) return;
  const Configurator& c = *configurator;
  centralBakgroundView_->setCornerRadius(c.windowCornerRadius);
  centralBakgroundView_->setBackgroundColor(c.centralBakgroundViewColor);
  centralBackgroundCornersFixer_->setBackgroundColor(c.centralBakgroundViewColor);
  if (c.quitButtonStyle) quitButton_->apply(*c.quitButtonStyle);
  if (c.acceptButtonStyle) acceptButton_->apply(*c.acceptButtonStyle);
  // The style also carries the text into the label, so without a title style the application's
  // name is not set at all.
  if (c.titleLabelStyle) titleLabel_->setAttributedStringValue(c.titleLabelStyle->convert(c.defaultAppName));
  separateLineColoredView_->setBackgroundColor(c.separatorColor);
  if (c.buttonsTitleTextViewContainerTextStyle) {
    const AttributedString text =
        c.buttonsTitleTextViewContainerTextStyle->convert(PrivacyPolicyLocalizable::descriptionText());
    buttonsTitleTextViewContainer_->setText(*AttributedStringLayout::textDocument(text));
  }
  contentView_->setCornerRadius(c.windowCornerRadius);
  setBackgroundView(c.backgroundView);
  acceptButton_->apply(c.acceptButtonImageSet);
  quitButton_->apply(c.quitButtonImageSet);
  buttonsTitleTextViewContainer_->setLinkTextAttributes(c.linkTextAttributes.charFormat());
  // A null icon clears the earlier picture.
  bgImageView_->setPixmap(c.bgImage.isNull() ? QPixmap() : c.bgImage.pixmap(kWindowFrame.size()));
  // The distance is cut to whole pixels, so 12.7 becomes 12.
  descriptionTopConstraint_->changeSize(0, int(c.descriptionTopDistance), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Changing a spacer's size does not tell its layout; without this call the column could keep
  // using the old height.
  if (QLayout* layout = titleLabel_->parentWidget()->layout()) layout->invalidate();
  separateLineColoredView_->setCustomDrawBody(c.separatorDrawBody);
  bottomBarColoredView_->setAlphaValue(c.bottomBarOpacity);
  bottomBarColoredView_->setCornerRadius(c.windowCornerRadius);
  bottomBarColoredView_->setBackgroundColor(c.bottomBakgroundViewColor);
  cornerFixer_->setBackgroundColor(QColor(Qt::transparent));
}

double ZVPrivacyPolicyWindowController::descriptionTopConstraintConstant() const {
  return descriptionTopConstraint_->sizeHint().height();
}

// Replaces the view behind everything; null just removes the current one. Passing the view already
// in place must return early, because otherwise it would be deleted and then used, as when the
// same configurator is applied twice.
void ZVPrivacyPolicyWindowController::setBackgroundView(QWidget* view) {
  if (view == backgroundView_) return;
  // The view taken out goes: the controller owned it while it was placed.
  if (backgroundView_) {
    // Guarded pointers to this view become null here, including the one in any Configurator copy.
    // Applying such a copy later therefore leaves the window without a background view.
    delete backgroundView_.data();
  }
  backgroundView_ = view;
  if (!view || !backgroundContainerView_) return;
  ViewPinning::addSubviewFillingContainer(*backgroundContainerView_, *view);
  view->lower();
}

// Does nothing without a delegate. The window is not closed here, so that is left to whoever
// receives the decision.
void ZVPrivacyPolicyWindowController::quitButtonAction() {
  if (delegate_) delegate_->privacyPolicyWindowUserDidDecisionTo(false, *this);
}

void ZVPrivacyPolicyWindowController::acceptButtonAction() {
  if (delegate_) delegate_->privacyPolicyWindowUserDidDecisionTo(true, *this);
}
