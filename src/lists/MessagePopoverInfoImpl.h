/*
 * Holds what a popover shows and does: a message, an optional link with its text, and an optional
 * button title with the function to run. The parts are independent, so setting one never adjusts
 * or checks another.
 */
#pragma once

#include <QString>
#include <functional>
#include <optional>

// The content of an explanation popover that carries a link or an action
// button besides its message. The message popover reads these five members.
class MessagePopoverInfoImpl {
 public:
  MessagePopoverInfoImpl(QString message, std::optional<QString> urlText, std::optional<QString> urlLink,
                         std::optional<QString> actionButtonTitle, std::function<void()> actionButtonBlock);

  const QString& message() const { return message_; }
  void setMessage(QString message) { message_ = std::move(message); }
  // The link's target; the words shown for it are in urlText().
  const std::optional<QString>& url() const { return url_; }
  void setUrl(std::optional<QString> url) { url_ = std::move(url); }
  const std::optional<QString>& urlText() const { return urlText_; }
  void setUrlText(std::optional<QString> urlText) { urlText_ = std::move(urlText); }
  const std::optional<QString>& actionButtonTitle() const { return actionButtonTitle_; }
  void setActionButtonTitle(std::optional<QString> title) { actionButtonTitle_ = std::move(title); }
  // May hold no function, and calling an empty std::function throws std::bad_function_call, so
  // test it first. The reference lasts no longer than this object.
  const std::function<void()>& actionButtonBlock() const { return actionButtonBlock_; }
  void setActionButtonBlock(std::function<void()> block) { actionButtonBlock_ = std::move(block); }

 private:
  QString message_;
  std::optional<QString> url_;
  std::optional<QString> urlText_;
  std::optional<QString> actionButtonTitle_;
  std::function<void()> actionButtonBlock_;
};
