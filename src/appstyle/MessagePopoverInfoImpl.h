/*
 * Holds popover content as plain values behind the MessagePopoverInfo interface. Each getter
 * returns a copy, so a popover that was already filled does not follow later setter calls.
 */
#pragma once

#include "appstyle/MessagePopoverInfo.h"

// The plain popover content callers fill in. The link comes as its title
// first, then its address (which becomes `url`); every field can be changed
// afterwards.
class MessagePopoverInfoImpl : public MessagePopoverInfo {
 public:
  // An absent optional differs from an empty string:
  // MessagePopoverController::createPopoverWithInfo() picks the layout by whether the action title
  // is present, then by whether the address is.
  MessagePopoverInfoImpl(QString message, std::optional<QString> urlText = std::nullopt,
                         std::optional<QString> urlLink = std::nullopt,
                         std::optional<QString> actionButtonTitle = std::nullopt,
                         std::function<void()> actionButtonBlock = {})
      : message_(std::move(message)),
        url_(std::move(urlLink)),
        urlText_(std::move(urlText)),
        actionButtonTitle_(std::move(actionButtonTitle)),
        actionButtonBlock_(std::move(actionButtonBlock)) {}

  QString message() const override { return message_; }
  std::optional<QString> url() const override { return url_; }
  std::optional<QString> urlText() const override { return urlText_; }
  std::optional<QString> actionButtonTitle() const override { return actionButtonTitle_; }
  std::function<void()> actionButtonBlock() const override { return actionButtonBlock_; }

  void setMessage(QString message) { message_ = std::move(message); }
  void setUrl(std::optional<QString> url) { url_ = std::move(url); }
  void setUrlText(std::optional<QString> urlText) { urlText_ = std::move(urlText); }
  // Pass std::nullopt to return to the link or message-only layout for popovers created
  // afterwards.
  void setActionButtonTitle(std::optional<QString> title) { actionButtonTitle_ = std::move(title); }
  // With an empty block the popover shows its action button disabled, provided there is a title.
  void setActionButtonBlock(std::function<void()> block) { actionButtonBlock_ = std::move(block); }

 private:
  QString message_;
  std::optional<QString> url_;
  std::optional<QString> urlText_;
  std::optional<QString> actionButtonTitle_;
  std::function<void()> actionButtonBlock_;
};
