#pragma once

#include "appstyle/MessagePopoverInfo.h"

// The plain popover content callers fill in.
class MessagePopoverInfoImpl : public MessagePopoverInfo {
 public:
  MessagePopoverInfoImpl(QString message, std::optional<QString> url = std::nullopt,
                         std::optional<QString> urlText = std::nullopt,
                         std::optional<QString> actionButtonTitle = std::nullopt,
                         std::function<void()> actionButtonBlock = {})
      : message_(std::move(message)),
        url_(std::move(url)),
        urlText_(std::move(urlText)),
        actionButtonTitle_(std::move(actionButtonTitle)),
        actionButtonBlock_(std::move(actionButtonBlock)) {}

  QString message() const override { return message_; }
  std::optional<QString> url() const override { return url_; }
  std::optional<QString> urlText() const override { return urlText_; }
  std::optional<QString> actionButtonTitle() const override { return actionButtonTitle_; }
  std::function<void()> actionButtonBlock() const override { return actionButtonBlock_; }

 private:
  QString message_;
  std::optional<QString> url_;
  std::optional<QString> urlText_;
  std::optional<QString> actionButtonTitle_;
  std::function<void()> actionButtonBlock_;
};
