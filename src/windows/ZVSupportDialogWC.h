#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "appstyle/TextAttributes.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

class AttributedTextField;
class ColoredView;
class NeedToAttachProfileDataSource;
class SupportDialogCheckboxButtton;
class SupportDialogTextView;
class WindowWithCustomControls;
class ZVAlert;

// The support dialog: the user types a message and presses "Preview & Send".
// The dialog sends nothing itself: it hands the subject, the text and the
// attach flag to its configurator's e-mail action, closes when that action
// answers that a mail program took the message, and otherwise stays open
// with its text and says why (no mail program, or no address to send to) in
// an alert that offers to copy the message.
// Everything the application decides (looks, name, action) comes in one
// Configurator.
class ZVSupportDialogWC : public QObject {
  Q_OBJECT

 public:
  // What became of a message handed to the e-mail action.
  enum class EmailOutcome {
    // A mail program took it.
    opened,
    // No mail program could take it.
    notOpened,
    // There is no address to send it to.
    noRecipient,
  };
  using EmailCompletion = std::function<void(EmailOutcome outcome)>;
  // Opens the message and answers, once, what became of it.
  using CreateEmail =
      std::function<void(const QString& subject, const QString& body, bool attach, EmailCompletion done)>;
  // The whole message as it would have been sent, for the clipboard.
  using EmailClipboardText = std::function<QString(const QString& subject, const QString& body)>;

  struct Configurator {
    double windowCornerRadius = 0;
    double controlsTop = 0;
    double controlsLeading = 0;
    std::shared_ptr<AttributedStringGenerator> placeholderAttrStringStyle;
    std::shared_ptr<AttributedStringGenerator> headerTitleStyle;
    std::shared_ptr<AttributedStringGenerator> messageLabelStyle;
    // None hides the check box.
    std::shared_ptr<AttributedStringGenerator> attachmentCheckboxStyle;
    // Qt draws the insertion point in the text colour; kept for callers.
    std::optional<QColor> cursorColor;
    QColor activeAreaBackgroundColor;
    QColor textViewBackgroundColor;
    QColor textViewTextColor;
    HoverCustomButton::ImagesSet sendButtonImageSet;
    CustomButtonStyleModifierRef sendButtonStyle;
    std::shared_ptr<NeedToAttachProfileDataSource> attachProfileDataOwner;
    TextAttributes textViewtypingAttrs;
    CreateEmail createEmail;
    // Without it the clipboard gets the subject, a blank line and the text.
    EmailClipboardText emailClipboardText;
    std::optional<QString> emailCustomSubject;
    QString defaultAppName;
    // Installed behind everything; the dialog takes it over.
    QPointer<QWidget> backgroundView;
    std::optional<QIcon> checkboxImage;
    std::optional<QIcon> checkboxAlternateImage;
    double textViewBorderWidth = 0;
    std::optional<QColor> textViewBorderColor;
  };

  // Makes the window and shows it, centred and in front.
  ZVSupportDialogWC();
  ~ZVSupportDialogWC() override;

  const std::optional<Configurator>& configurator() const { return configurator_; }
  // Stores the configurator and applies it at once.
  void setConfigurator(std::optional<Configurator> configurator);

  WindowWithCustomControls* window() const;
  SupportDialogCheckboxButtton* attachmentCheckbox() const { return attachmentCheckbox_; }
  HoverCustomButton* sendButton() const { return sendButton_; }
  AttributedTextField* messageLabel() const { return messageLabel_; }
  SupportDialogTextView* messageTextView() const { return messageTextView_; }
  ColoredView* activeAreaBackgroundView() const { return activeAreaBackgroundView_; }
  AttributedTextField* headerTitle() const { return headerTitle_; }
  QWidget* backgroundContainerView() const { return backgroundContainerView_; }
  ColoredView* cornerFixer() const { return cornerFixer_; }
  ColoredView* textViewBGView() const { return textViewBGView_; }
  QWidget* backgroundView() const { return backgroundView_; }
  void setBackgroundView(QWidget* view);
  // The alert about a message no mail program took, while it is up.
  std::shared_ptr<ZVAlert> mailFailureAlert() const { return mailFailureAlert_.lock(); }

  // Shows the window (again), centred when first shown, in front and key.
  void showWindow();
  void sendButtonPressed();
  void checkboxClick();
  void closeWindow();

 private:
  void buildWindow();
  void awakeFromNib();
  void applyConfigurator();
  void applyCheckbox(const Configurator& configurator);
  void applyTextView(const Configurator& configurator);
  void didBecomeKeyWindow();
  void emailAnswered(const QString& subject, const QString& body, EmailOutcome outcome);
  void showMailFailureAlert(EmailOutcome outcome, const QString& clipboardText);

  std::optional<Configurator> configurator_;
  // Owns every view below.
  std::unique_ptr<WindowWithCustomControls> window_;
  SupportDialogCheckboxButtton* attachmentCheckbox_ = nullptr;
  HoverCustomButton* sendButton_ = nullptr;
  AttributedTextField* messageLabel_ = nullptr;
  SupportDialogTextView* messageTextView_ = nullptr;
  ColoredView* activeAreaBackgroundView_ = nullptr;
  AttributedTextField* headerTitle_ = nullptr;
  QWidget* backgroundContainerView_ = nullptr;
  ColoredView* cornerFixer_ = nullptr;
  ColoredView* textViewBGView_ = nullptr;
  QPointer<QWidget> backgroundView_;
  std::weak_ptr<ZVAlert> mailFailureAlert_;
  bool emailPending_ = false;
  bool placed_ = false;
  NotificationObserverScope observers_;
};
