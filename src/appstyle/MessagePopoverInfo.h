#pragma once

#include <QString>
#include <functional>
#include <optional>

// What a message popover shows: a tagged message and either a link (address
// and title) or an action button (title and what it runs).
class MessagePopoverInfo {
 public:
  virtual ~MessagePopoverInfo() = default;

  virtual QString message() const = 0;
  virtual std::optional<QString> url() const = 0;
  virtual std::optional<QString> urlText() const = 0;
  virtual std::optional<QString> actionButtonTitle() const = 0;
  virtual std::function<void()> actionButtonBlock() const = 0;
};
