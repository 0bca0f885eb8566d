#pragma once

#include "appstyle/LinkButton.h"
#include "appstyle/MessagePopoverInfo.h"
#include "uikit/AttributedString.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class AttributedTextField;
class MessagePopoverActionButton;
class QWidget;

// A small popup next to a row's info button that says why an item cannot
// be handled: a styled message and, by the content, a link button that
// opens an address or an action button that runs a block. The row that owns
// the info button keeps the controller and shows its popover at the button.
//
// The popover comes in three layouts, named as the design names them:
// "MessagePopover" (message only), "MessagePopoverUrlSupport" (with a link
// button) and "MessagePopoverWithActionButton" (with an action button).
class MessagePopoverController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMessageWidth = 240;

  ~MessagePopoverController() override;

  // Nothing for no info; the action-button layout when the info has an
  // action title, else the link layout with its message, address and title.
  static std::unique_ptr<MessagePopoverController> createPopoverWithInfo(const MessagePopoverInfo* info);
  // The message-only layout, no address and no link title.
  static std::unique_ptr<MessagePopoverController> createPopoverWithMessage(const QString& message);
  // The link layout: with a link button when an address is given.
  static std::unique_ptr<MessagePopoverController> createPopover(const QString& message,
                                                                 const std::optional<QString>& url,
                                                                 const std::optional<QString>& urlText);
  // The action-button layout.
  static std::unique_ptr<MessagePopoverController> createPopover(const MessagePopoverInfo& info);
  static std::unique_ptr<MessagePopoverController> makePopover(const MessagePopoverInfo& info);

  // The message in the caption colour, what the tag "w" holds in the main
  // text colour.
  static AttributedString styledMessage(const QString& message);

  QWidget* popover() const { return popover_.get(); }
  QString layoutName() const { return layoutName_; }
  AttributedTextField* messageField() const { return messageField_; }
  std::optional<int> messageWidth() const { return messageWidth_; }
  LinkButton* urlButton() const { return urlButton_; }
  MessagePopoverActionButton* actionButton() const { return actionButton_; }
  const std::function<void()>& actionButtonBlock() const { return actionButtonBlock_; }
  const std::optional<QString>& urlString() const { return urlString_; }

  void fill(const MessagePopoverInfo& info);
  // Opens the address through the desktop when it is a valid one.
  void openURL();
  // Runs the action; the popover stays open unless the action closes it.
  void runAction();

  // Shows the popover above `button` (below when its window has no room
  // above) and gives it the keyboard; clicking outside closes it.
  void showRelativeTo(QWidget& button);
  // The same for a button drawn by a list cell: its global rectangle, and
  // the global rectangle the popover stays in (PopoverBounds).
  void showRelativeTo(const QRect& globalAnchor, const QRect& bounds);
  // Where the popover goes for an anchor at `anchor` within `bounds` (both
  // global): centred above it, else below it, shifted sideways to stay in.
  static QPoint popoverOrigin(const QRect& anchor, const QSize& popoverSize, const QRect& bounds);

  void didPressOnUrlButton();
  void actionButtonPressed();

 private:
  MessagePopoverController() = default;

  // Builds the layout of that name; false when there is no such layout.
  bool loadLayout(const QString& name);
  void setStyledMessage(const QString& message);

  std::unique_ptr<QWidget> popover_;
  QString layoutName_;
  AttributedTextField* messageField_ = nullptr;
  std::optional<int> messageWidth_;
  QPointer<LinkButton> urlButton_;
  MessagePopoverActionButton* actionButton_ = nullptr;
  std::function<void()> actionButtonBlock_;
  std::optional<QString> urlString_;
};
