/*
 * Builds the dialog's window in code, fills it from a Configurator and passes the user's choice to
 * the listener. The constructor creates the views first and then sets their starting state; texts,
 * images and colours follow when setConfigurator() runs, and each later call applies the whole set
 * again. The continue, skip and close paths meet in report(), which adds the check box state.
 * showProgress() changes only the footer and the two buttons, and can be used before a
 * configurator is set.
 */
#include "promo/ZVMediaResourcesRemoveDialogWC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "appstyle/VSLUIConstants.h"
#include "promo/ZVCustomSpinner.h"
#include "promo/ZVMediaResourcesCheckboxButtton.h"
#include "promo/ZVMediaResourcesRemoveDialogWCListener.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ButtonImagePosition.h"
#include "uikit/ButtonParagraphStyle.h"
#include "uikit/ColoredView.h"
#include "uikit/RoundedCornersClip.h"
#include "uikit/ViewPinning.h"
#include "uikit/WindowWithCustomControlsCanBecomeKeyWindow.h"

namespace {

constexpr QSize kDialogSize{560, 392};
constexpr int kSideMargin = 32;
constexpr int kIconSide = 64;
constexpr int kIllustrationSide = 112;
// The footer is taller than its 40-point buttons. Centred under a top margin of 12 they have 22
// above and 10 below; once setupFooter() drops that margin they have 16 on both sides.
constexpr int kFooterHeight = 72;
constexpr int kFooterContentTop = 12;
constexpr int kSpinnerSide = 20;
constexpr QSize kButtonSize{136, 40};
// Masked corners: the two lower ones, as the design numbers corners.
constexpr unsigned kLowerCorners = 3;

// A null style is allowed and gives the text without attributes, so callers need not check the
// configurator's style fields.
AttributedString styled(const ZVMediaResourcesRemoveDialogWC::TextStyle& style, const QString& text) {
  return style ? style->convert(text) : AttributedString{text, {}};
}

HoverCustomButton* makeFooterButton() {
  auto* button = new HoverCustomButton;
  button->setFixedSize(kButtonSize);
  // Its images are the button's whole face, the title over them.
  button->setImagePosition(ButtonImagePosition::imageOverlaps);
  button->setAlignment(ButtonParagraphStyle::Alignment::center);
  button->awakeFromNib();
  return button;
}

QLabel* makeImageView(int side) {
  auto* view = new QLabel;
  view->setFixedSize(side, side);
  // Stretches a pixmap smaller than the label to fill it, which can happen because QIcon may
  // return less than the requested size.
  view->setScaledContents(true);
  return view;
}

}  // namespace

// The order matters: awakeFromNib() uses the window, the spinner holder and the status line that
// buildWindow() creates. No configurator is stored yet, so the texts and images stay empty.
ZVMediaResourcesRemoveDialogWC::ZVMediaResourcesRemoveDialogWC() {
  buildWindow();
  awakeFromNib();
}

// Defined here, where the window class is complete, because the unique_ptr has to delete it and
// the header only declares it.
ZVMediaResourcesRemoveDialogWC::~ZVMediaResourcesRemoveDialogWC() = default;

WindowWithCustomControls* ZVMediaResourcesRemoveDialogWC::window() const { return window_.get(); }

// The window's views, laid out in code: the background holder under
// everything, the title line in the header band, the body, and the footer.
void ZVMediaResourcesRemoveDialogWC::buildWindow() {
  window_ = std::make_unique<WindowWithCustomControlsCanBecomeKeyWindow>(QRect(QPoint(), kDialogSize));
  window_->setFixedSize(kDialogSize);
  RoundedCornersClip::installOnWindowWithoutCompositing(*window_, VSLUIConstants::popupCornerRadius);
  auto* root = new QWidget;
  auto* stack = new QGridLayout(root);
  stack->setContentsMargins(0, 0, 0, 0);
  backgroundContainerView_ = new QWidget(root);
  stack->addWidget(backgroundContainerView_, 0, 0);
  auto* content = new QWidget(root);
  // Shares the grid cell with the background holder. As the later sibling it is painted on top, so
  // swapping the two creations would hide the content behind the background.
  stack->addWidget(content, 0, 0);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  windowTitle_ = new AttributedTextField;
  windowTitle_->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // One line in the middle of the header band.
  constexpr int kWindowTitleTop = 14;
  column->addSpacing(kWindowTitleTop);
  // The spacing above and this height add up to the header band, so the body starts right below it
  // whatever the top offset is.
  windowTitle_->setFixedHeight(static_cast<int>(VSLUIConstants::popupHeaderHeight) - kWindowTitleTop);
  column->addWidget(windowTitle_);
  // The body is the only item with a stretch factor, so it takes the height left between the
  // header band and the fixed footer.
  column->addWidget(buildBody(), 1);
  column->addWidget(buildFooter());
  window_->setContentView(root);
  // Replaces the close button's action with a report to the listener, so the window is not closed
  // from here.
  window_->setTarget([this] { performClose(); }, NSWindowButton::closeButton);
}

QWidget* ZVMediaResourcesRemoveDialogWC::buildBody() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(kSideMargin, 8, kSideMargin, 16);
  column->setSpacing(16);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(16);
  applicationIconImgView_ = makeImageView(kIconSide);
  heading->addWidget(applicationIconImgView_, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titleLabel_ = new AttributedTextField;
  subTitleLabel_ = new AttributedTextField;
  titles->addWidget(titleLabel_);
  titles->addWidget(subTitleLabel_);
  titles->addStretch(1);
  heading->addLayout(titles, 1);
  column->addLayout(heading);
  auto* message = new QHBoxLayout;
  message->setSpacing(16);
  bodyMessageLabel_ = new AttributedTextField;
  message->addWidget(bodyMessageLabel_, 1, Qt::AlignTop);
  bodyImageView_ = makeImageView(kIllustrationSide);
  message->addWidget(bodyImageView_, 0, Qt::AlignTop);
  column->addLayout(message, 1);
  dontShowAgainBtn_ = new ZVMediaResourcesCheckboxButtton;
  column->addWidget(dontShowAgainBtn_, 0, Qt::AlignLeft);
  return body;
}

// The footer band: its coloured shape under a row of the status line, the
// spinner and the two buttons.
QWidget* ZVMediaResourcesRemoveDialogWC::buildFooter() {
  footerView_ = new ColoredView;
  footerView_->setFixedHeight(kFooterHeight);
  auto* stack = new QGridLayout(footerView_);
  stack->setContentsMargins(0, 0, 0, 0);
  footerBackgroundView_ = new ColoredView;
  // The coloured shape is a separate view beneath the row, so its corners can be rounded without
  // touching the buttons and the status line above it.
  stack->addWidget(footerBackgroundView_, 0, 0);
  auto* row = new QWidget;
  stack->addWidget(row, 0, 0);
  footerContent_ = new QHBoxLayout(row);
  footerContent_->setContentsMargins(kSideMargin, kFooterContentTop, kSideMargin, 0);
  footerContent_->setSpacing(12);
  spinnerView_ = new QWidget;
  spinnerView_->setFixedSize(kSpinnerSide, kSpinnerSide);
  footerContent_->addWidget(spinnerView_, 0, Qt::AlignVCenter);
  statusLabel_ = new AttributedTextField;
  // Takes the spare width while it is visible, which pushes the buttons to the right edge.
  footerContent_->addWidget(statusLabel_, 1, Qt::AlignVCenter);
  // The buttons keep to the right while the status line is hidden.
  footerContent_->addStretch(0);
  skipBtn_ = makeFooterButton();
  continueBtn_ = makeFooterButton();
  footerContent_->addWidget(skipBtn_, 0, Qt::AlignVCenter);
  footerContent_->addWidget(continueBtn_, 0, Qt::AlignVCenter);
  connect(skipBtn_, &QAbstractButton::clicked, this, &ZVMediaResourcesRemoveDialogWC::onSkipButtonPressed);
  connect(continueBtn_, &QAbstractButton::clicked, this, &ZVMediaResourcesRemoveDialogWC::onConttinueButtonPressed);
  return footerView_;
}

void ZVMediaResourcesRemoveDialogWC::awakeFromNib() {
  window_->setMovableByWindowBackground(true);
  window_->setAttribute(Qt::WA_TranslucentBackground);
  // Both stay hidden until showProgress() is called with isInProgress true.
  spinnerView_->hide();
  statusLabel_->hide();
  applyConfigurator();
}

int ZVMediaResourcesRemoveDialogWC::footerContentTopSpace() const {
  return footerContent_->contentsMargins().top();
}

// Passing nullopt clears the stored value but leaves the views as they were, since
// applyConfigurator() returns early. A later status line then appears unstyled.
void ZVMediaResourcesRemoveDialogWC::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
  applyConfigurator();
}

void ZVMediaResourcesRemoveDialogWC::applyConfigurator() {
  if (!configurator_ || !window_) return;
  const Configurator& configurator = *configurator_;
  window_->setControlsLeading(configurator.controlsLeading);
  window_->setControlsTop(configurator.controlsTop);
  window_->setWindowTitle(configurator.generalTitle);
  applyTexts(configurator);
  applyButtons(configurator);
  // The background and the spinner are views handed over by the configurator, unlike the plain
  // values around them. Their configurator fields are QPointers, so one that has been destroyed
  // arrives here as null.
  setBackgroundView(configurator.backgroundView);
  footerBackgroundView_->setBackgroundColor(configurator.footerViewColor);
  setSpinner(configurator.spinnerView);
  setupFooter(configurator);
}

void ZVMediaResourcesRemoveDialogWC::applyTexts(const Configurator& configurator) {
  const AttributedString checkboxTitle = styled(configurator.checkBoxTextStyle, configurator.checkBoxTitle);
  // The normal and alternate titles are the same, so ticking the box changes its image but not its
  // text.
  dontShowAgainBtn_->setAttributedTitle(checkboxTitle);
  dontShowAgainBtn_->setAttributedAlternateTitle(checkboxTitle);
  titleLabel_->setAttributedStringValue(styled(configurator.titleStyle, configurator.generalTitle));
  // A missing subtitle is written as an empty string, which also clears one left by an earlier
  // configurator.
  subTitleLabel_->setAttributedStringValue(
      configurator.subTitle ? styled(configurator.subTitleStyle, *configurator.subTitle) : AttributedString{});
  applicationIconImgView_->setPixmap(configurator.applicationIcon.pixmap(QSize(kIconSide, kIconSide)));
  bodyMessageLabel_->setAttributedStringValue(styled(configurator.bodyMessageLabelStyle, configurator.message));
  // Tells the layout that the size hint may have changed with the new message, so the row is
  // measured again.
  bodyMessageLabel_->updateGeometry();
  bodyImageView_->setPixmap(configurator.bodyImageView.pixmap(QSize(kIllustrationSide, kIllustrationSide)));
  windowTitle_->setAttributedStringValue(styled(configurator.windowTitleStyle, configurator.generalTitle));
  dontShowAgainBtn_->setImage(configurator.checkboxImage);
  dontShowAgainBtn_->setAlternateImage(configurator.checkboxAlternateImage);
}

// Plain titles first; the style changes then restyle them.
void ZVMediaResourcesRemoveDialogWC::applyButtons(const Configurator& configurator) {
  continueBtn_->setTitle(configurator.continueBtnTitle);
  skipBtn_->setTitle(configurator.skipBtnTitle);
  // A null style leaves the button's current look in place, while the image sets below are applied
  // in every case.
  if (configurator.skipButtonStyle) skipBtn_->apply(*configurator.skipButtonStyle);
  if (configurator.continueButtonStyle) continueBtn_->apply(*configurator.continueButtonStyle);
  skipBtn_->apply(configurator.skipButtonImgSet);
  continueBtn_->apply(configurator.continueButtonImgSet);
}

void ZVMediaResourcesRemoveDialogWC::setBackgroundView(QWidget* view) {
  ViewPinning::replaceInstalledView(backgroundView_, view, backgroundContainerView_);
}

void ZVMediaResourcesRemoveDialogWC::setSpinner(ZVCustomSpinner* spinner) {
  // The spinner sits inside spinnerView_, so showing or hiding that holder in showProgress() shows
  // or hides the spinner with it.
  ViewPinning::replaceInstalledView(spinner_, spinner, spinnerView_);
}

void ZVMediaResourcesRemoveDialogWC::setupFooter(const Configurator& configurator) {
  // The footer itself stays without colour, otherwise it would fill the corners that the rounded
  // shape beneath the row leaves open.
  footerView_->setBackgroundColor(std::nullopt);
  footerBackgroundView_->setCornerRadius(configurator.windowCornerRadius);
  footerBackgroundView_->setMaskedCorners(kLowerCorners);
  // Drops the top margin set in buildFooter(), so the row is centred in the full footer height.
  // footerContentTopSpace() therefore returns 12 before the first configurator is applied and 0
  // afterwards.
  footerContent_->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
}

void ZVMediaResourcesRemoveDialogWC::showProgress(const QString& status, bool isInProgress) {
  continueBtn_->setEnabled(!isInProgress);
  skipBtn_->setEnabled(!isInProgress);
  statusLabel_->setVisible(isInProgress);
  spinnerView_->setVisible(isInProgress);
  // The text is set on both start and stop, so the hidden line holds the status of the latest
  // call.
  statusLabel_->setAttributedStringValue(
      configurator_ ? styled(configurator_->statusLabelStyle, status) : AttributedString{status, {}});
  // Null when no spinner was installed or when it has since been destroyed; the status line and
  // the buttons have already been updated by then.
  if (!spinner_) return;
  if (isInProgress) {
    spinner_->startAnimation();
  } else {
    spinner_->stopAnimation();
  }
}

void ZVMediaResourcesRemoveDialogWC::report(bool didChooseContinue) {
  // Locking keeps the listener alive for the whole call. If it has gone, the choice is dropped and
  // the window stays as it is.
  if (const auto listener = listener_.lock()) {
    // The check box is read at the moment of the choice, so its state reaches the listener with
    // skip and close as well as with continue.
    listener->mediaResourcesRemoveDialog(*this, didChooseContinue, dontShowAgainBtn_->isChecked());
  }
}

void ZVMediaResourcesRemoveDialogWC::onConttinueButtonPressed() { report(true); }

void ZVMediaResourcesRemoveDialogWC::onSkipButtonPressed() { report(false); }

void ZVMediaResourcesRemoveDialogWC::performClose() { report(false); }
