/*
 * Shows a window for writing a message to support and passes the text to an e-mail function
 * supplied by the configurator. The constructor builds the views, connects them and shows the
 * window; setConfigurator then fills in the look and the actions. A press on the send button
 * starts one request at a time, and its answer either closes the window or opens an alert that
 * offers to copy the message. Answers may come after the dialog is gone, so the callbacks hold
 * guarded pointers to it.
 */
#include "windows/ZVSupportDialogWC.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "appstyle/VSLUIConstants.h"
#include "promo/EmailLocalizable.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ButtonImagePosition.h"
#include "uikit/ButtonParagraphStyle.h"
#include "uikit/ColoredView.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ModalResponse.h"
#include "uikit/RoundedCornersClip.h"
#include "uikit/ViewPinning.h"
#include "uikit/WindowCentering.h"
#include "uikit/WindowWithCustomControlsCanBecomeKeyWindow.h"
#include "uikit/ZVAlert.h"
#include "windows/NeedToAttachProfileDataSource.h"
#include "windows/SupportDialogCheckboxButtton.h"
#include "windows/SupportDialogLocalizable.h"
#include "windows/SupportDialogTextView.h"

namespace {

// Wide enough for the application's alerts, shown as sheets on it.
constexpr QSize kSupportDialogSize{680, 460};
constexpr int kSupportDialogMargin = 24;
constexpr QSize kSendButtonSize{168, 40};

}  // namespace

// The views must exist before awakeFromNib, which sets titles on them and shows the window.
ZVSupportDialogWC::ZVSupportDialogWC() {
  buildWindow();
  awakeFromNib();
}

// Ends an open alert while the window it is attached to still exists; members are destroyed only
// after this body.
ZVSupportDialogWC::~ZVSupportDialogWC() {
  if (auto alert = mailFailureAlert_.lock()) alert->endSheetModal();
}

WindowWithCustomControls* ZVSupportDialogWC::window() const { return window_.get(); }

// The window's views, laid out in code: the background holder and the
// active area over it, the header, the prompt, the framed text view and the
// row of the check box and the send button.
void ZVSupportDialogWC::buildWindow() {
  window_ = std::make_unique<WindowWithCustomControlsCanBecomeKeyWindow>(QRect(QPoint(), kSupportDialogSize));
  RoundedCornersClip::installOnWindowWithoutCompositing(*window_, VSLUIConstants::popupCornerRadius);
  auto* root = new QWidget;
  auto* stack = new QGridLayout(root);
  stack->setContentsMargins(0, 0, 0, 0);
  // Both layers share one grid cell, and the active area, created second, lies above the
  // background holder.
  backgroundContainerView_ = new QWidget(root);
  activeAreaBackgroundView_ = new ColoredView(root);
  stack->addWidget(backgroundContainerView_, 0, 0);
  stack->addWidget(activeAreaBackgroundView_, 0, 0);

  cornerFixer_ = new ColoredView(activeAreaBackgroundView_);
  // Not part of the column layout, so it stays a 24 by 24 square in the top left corner.
  cornerFixer_->setGeometry(0, 0, kSupportDialogMargin, kSupportDialogMargin);
  cornerFixer_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* column = new QVBoxLayout(activeAreaBackgroundView_);
  column->setContentsMargins(kSupportDialogMargin, 0, kSupportDialogMargin, kSupportDialogMargin);
  column->setSpacing(0);
  headerTitle_ = new AttributedTextField;
  headerTitle_->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // One 24-point line in the middle of the header band.
  constexpr int kHeaderTitleTop = 14;
  column->addSpacing(kHeaderTitleTop);
  // Spacing and label together fill the header height: with a height of 50, say, 14 stay free
  // above and the label gets 36.
  headerTitle_->setFixedHeight(static_cast<int>(VSLUIConstants::popupHeaderHeight) - kHeaderTitleTop);
  column->addWidget(headerTitle_);
  column->addSpacing(20);
  messageLabel_ = new AttributedTextField;
  column->addWidget(messageLabel_);
  column->addSpacing(12);
  textViewBGView_ = new ColoredView;
  auto* frame = new QVBoxLayout(textViewBGView_);
  frame->setContentsMargins(0, 0, 0, 0);
  messageTextView_ = new SupportDialogTextView;
  frame->addWidget(messageTextView_);
  // The only stretching item in the column, so the text field takes the height the fixed parts
  // leave over.
  column->addWidget(textViewBGView_, 1);
  column->addSpacing(20);
  auto* row = new QHBoxLayout;
  attachmentCheckbox_ = new SupportDialogCheckboxButtton;
  // Hidden explicitly, so that showing the window does not reveal it; applyCheckbox decides
  // whether it appears.
  attachmentCheckbox_->hide();
  connect(attachmentCheckbox_, &QAbstractButton::clicked, this, &ZVSupportDialogWC::checkboxClick);
  row->addWidget(attachmentCheckbox_);
  // Keeps the send button at the trailing edge whether or not the check box is shown.
  row->addStretch(1);
  sendButton_ = new HoverCustomButton;
  sendButton_->setFixedSize(kSendButtonSize);
  // Its images are the button's whole face, the title over them.
  sendButton_->setImagePosition(ButtonImagePosition::imageOverlaps);
  sendButton_->setAlignment(ButtonParagraphStyle::Alignment::center);
  connect(sendButton_, &QAbstractButton::clicked, this, &ZVSupportDialogWC::sendButtonPressed);
  row->addWidget(sendButton_);
  column->addLayout(row);
  cornerFixer_->lower();

  window_->setContentView(root);
  // The close button takes the same path as a message handed over successfully.
  window_->setTarget([this] { closeWindow(); }, NSWindowButton::closeButton);
}

void ZVSupportDialogWC::awakeFromNib() {
  window_->setMovableByWindowBackground(true);
  sendButton_->setTitle(SupportDialogLocalizable::sendButtonTitle());
  sendButton_->awakeFromNib();
  applyConfigurator();
  // Ticked until a configurator with a preference owner says otherwise. Setting the state in code
  // does not emit clicked, so nothing is written to the preference.
  attachmentCheckbox_->setChecked(true);
  KeyWindowNotifications::install();
  // Filtered by this window's object, so other windows becoming key do not move the focus.
  // Registered before showWindow so that the first activation is noticed.
  observers_.observe(
      KeyWindowNotifications::kDidBecomeKey, [this](const Notification&) { didBecomeKeyWindow(); },
      KeyWindowNotifications::object(window_.get()));
  showWindow();
}

// Can be called again to bring the window back to the front.
void ZVSupportDialogWC::showWindow() {
  if (!placed_) {
    // Centred on the screen the pointer is on, once; afterwards the window
    // stays where the user put it.
    placed_ = true;
    WindowCentering::placeInTheCenterOfTheScreen(*window_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  // A window that is already active gets no new activation, so the text view is given the focus
  // directly.
  if (window_->isActiveWindow()) didBecomeKeyWindow();
}

void ZVSupportDialogWC::didBecomeKeyWindow() {
  if (messageTextView_) messageTextView_->setFocus(Qt::ActiveWindowFocusReason);
}

// An empty value leaves the present look in place but removes the e-mail action, after which the
// send button merely closes the window.
void ZVSupportDialogWC::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
  applyConfigurator();
}

void ZVSupportDialogWC::setBackgroundView(QWidget* view) {
  ViewPinning::replaceInstalledView(backgroundView_, view, backgroundContainerView_);
}

// Pushes the stored settings into the views and may run any number of times. Missing text styles
// are skipped, so the text they would carry stays as it was.
void ZVSupportDialogWC::applyConfigurator() {
  if (!configurator_ || !window_) return;
  const Configurator& configurator = *configurator_;
  window_->setControlsLeading(configurator.controlsLeading);
  window_->setControlsTop(configurator.controlsTop);
  // Serves both the window's title and the visible header, so the two agree.
  const QString title = SupportDialogLocalizable::windowTitleWith(configurator.defaultAppName);
  window_->setWindowTitle(title);
  setBackgroundView(configurator.backgroundView);
  applyTextView(configurator);
  activeAreaBackgroundView_->setBackgroundColor(configurator.activeAreaBackgroundColor);
  activeAreaBackgroundView_->setCornerRadius(configurator.windowCornerRadius);
  cornerFixer_->setBackgroundColor(configurator.activeAreaBackgroundColor);
  sendButton_->apply(configurator.sendButtonImageSet);
  if (configurator.sendButtonStyle) sendButton_->apply(*configurator.sendButtonStyle);
  if (configurator.headerTitleStyle) headerTitle_->setAttributedStringValue(configurator.headerTitleStyle->convert(title));
  if (configurator.messageLabelStyle) {
    messageLabel_->setAttributedStringValue(configurator.messageLabelStyle->convert(SupportDialogLocalizable::message()));
  }
  applyCheckbox(configurator);
}

// The frame around the text view carries the colours and border; its corner radius of 8 is fixed
// here and does not come from the configurator.
void ZVSupportDialogWC::applyTextView(const Configurator& configurator) {
  if (configurator.placeholderAttrStringStyle) {
    messageTextView_->setPlaceholderAttrString(
        configurator.placeholderAttrStringStyle->convert(SupportDialogLocalizable::textViewPlaceholder()));
  }
  textViewBGView_->setCornerRadius(8.0);
  textViewBGView_->setBackgroundColor(configurator.textViewBackgroundColor);
  textViewBGView_->setBorderWidth(configurator.textViewBorderWidth);
  textViewBGView_->setBorderColor(configurator.textViewBorderColor);
  // The typing attributes become the whole text's font and spacing.
  if (configurator.textViewtypingAttrs.font) {
    QFont font = *configurator.textViewtypingAttrs.font;
    if (configurator.textViewtypingAttrs.kern) {
      // The kern is added to each character's normal advance: 0.5 widens every gap by half a
      // pixel.
      font.setLetterSpacing(QFont::AbsoluteSpacing, *configurator.textViewtypingAttrs.kern);
    }
    messageTextView_->setFont(font);
  }
  messageTextView_->setTextColor(configurator.textViewTextColor);
}

void ZVSupportDialogWC::applyCheckbox(const Configurator& configurator) {
  // All three parts are required; with one missing the box is hidden and its content and state are
  // left alone.
  const bool shown =
      configurator.attachmentCheckboxStyle && configurator.checkboxImage && configurator.checkboxAlternateImage;
  attachmentCheckbox_->setVisible(shown);
  if (!shown) return;
  const AttributedString title = configurator.attachmentCheckboxStyle->convert(SupportDialogLocalizable::checkboxTitle());
  attachmentCheckbox_->setAttributedTitle(title);
  attachmentCheckbox_->setAttributedAlternateTitle(title);
  attachmentCheckbox_->setImage(*configurator.checkboxImage);
  attachmentCheckbox_->setAlternateImage(*configurator.checkboxAlternateImage);
  if (configurator.attachProfileDataOwner) {
    // Loads the stored preference into the box without emitting clicked, so this does not write it
    // back.
    attachmentCheckbox_->setChecked(configurator.attachProfileDataOwner->isNeedToAttachProfileReport());
  }
}

// The click has already changed the state when this runs, so isChecked gives the new value.
// Without an owner the choice is not stored.
void ZVSupportDialogWC::checkboxClick() {
  if (!configurator_ || !configurator_->attachProfileDataOwner) return;
  configurator_->attachProfileDataOwner->setIsNeedToAttachProfileReport(attachmentCheckbox_->isChecked());
}

// Collects subject, text and attach choice, then starts the request that emailAnswered finishes.
// The text is read once, here, so edits made while waiting do not change what is sent or copied.
void ZVSupportDialogWC::sendButtonPressed() {
  // Together with the disabled button this keeps a second request from starting before the first
  // is answered.
  if (emailPending_) return;
  if (!configurator_ || !configurator_->createEmail) {
    closeWindow();
    return;
  }
  const QString subject = configurator_->emailCustomSubject.value_or(EmailLocalizable::subjectPremiumSupport());
  // Without a preference owner the flag is true, and the check box is not consulted.
  const bool attach =
      configurator_->attachProfileDataOwner ? configurator_->attachProfileDataOwner->isNeedToAttachProfileReport() : true;
  const QString body = messageTextView_->toPlainText();
  // Set before the call, because createEmail may answer before it returns; set afterwards, the
  // flag would stay true and block every later press.
  emailPending_ = true;
  sendButton_->setEnabled(false);
  QPointer<ZVSupportDialogWC> self(this);
  // Subject and body are captured by value, since this function's locals may be gone when the
  // answer arrives. If the dialog is gone too, the answer is dropped.
  configurator_->createEmail(subject, body, attach, [self, subject, body](EmailOutcome outcome) {
    if (self) self->emailAnswered(subject, body, outcome);
  });
}

// Makes the button usable again first, so that after a failure the user can retry with the text
// still in place.
void ZVSupportDialogWC::emailAnswered(const QString& subject, const QString& body, EmailOutcome outcome) {
  emailPending_ = false;
  sendButton_->setEnabled(true);
  if (outcome == EmailOutcome::opened) {
    closeWindow();
    return;
  }
  // The configurator is checked again because it may have been replaced while the request was
  // pending. The fallback joins the plain parts: "Help" and "Hello" give "Help", an empty line,
  // then "Hello".
  const QString clipboardText = configurator_ && configurator_->emailClipboardText
                                    ? configurator_->emailClipboardText(subject, body)
                                    : subject + QStringLiteral("\n\n") + body;
  showMailFailureAlert(outcome, clipboardText);
}

void ZVSupportDialogWC::showMailFailureAlert(EmailOutcome outcome, const QString& clipboardText) {
  // The old alert goes before the new one is stored, because its handler resets mailFailureAlert_
  // and could otherwise wipe the new reference.
  if (auto shown = mailFailureAlert_.lock()) shown->endSheetModal();
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  if (outcome == EmailOutcome::noRecipient) {
    alert->setMessageText(SupportDialogLocalizable::noSupportAddressMessage());
    alert->setInformativeText(SupportDialogLocalizable::noSupportAddressInformative());
  } else {
    alert->setMessageText(SupportDialogLocalizable::mailNotOpenedMessage());
    alert->setInformativeText(SupportDialogLocalizable::mailNotOpenedInformative());
  }
  // The order of the buttons carries meaning: the handler takes the first button's response as the
  // wish to copy, so swapping these two would copy on Close.
  alert->addButton(SupportDialogLocalizable::copyMessageButtonTitle());
  alert->addButton(SupportDialogLocalizable::closeButtonTitle());
  mailFailureAlert_ = alert;
  QPointer<ZVSupportDialogWC> self(this);
  // The text is captured by value, so copying does not depend on the dialog still existing.
  alert->beginSheet(*window_, [self, clipboardText](NSModalResponse response) {
    if (self) self->mailFailureAlert_.reset();
    if (response != ModalResponse::alertFirstButtonReturn) return;
    QGuiApplication::clipboard()->setText(clipboardText);
  });
}

// Closes the window only; the dialog object lives on until its owner destroys it.
void ZVSupportDialogWC::closeWindow() {
  if (window_) window_->close();
}
