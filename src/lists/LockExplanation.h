#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "appstyle/MessagePopoverInfoImpl.h"
#include "operations/SelectionAvailabilityType.h"

// What the info button of a locked row explains: the verdict's text, and for
// the hidden reasons a button that opens the Preferences, where hidden items
// can be allowed, with the message laid out 420 wide.
class LockExplanation {
 public:
  static constexpr int kHiddenMessageWidth = 420;

  // The explanation text of a locked verdict; none for the others. A pseudo
  // entry is locked without words (an empty text).
  static std::optional<QString> infoMessage(const SelectionAvailabilityType& verdict);
  // None when the verdict is not locked.
  static std::optional<LockExplanation> make(const SelectionAvailabilityType& verdict,
                                             std::function<void()> showPreferences);

  const QString& message() const { return message_; }
  // Set for the hidden reasons only: the popover with its action button.
  const std::optional<MessagePopoverInfoImpl>& info() const { return info_; }
  // The message field's width, or none to keep the popover's own.
  std::optional<int> messageWidth() const { return info_ ? std::optional<int>(kHiddenMessageWidth) : std::nullopt; }

 private:
  QString message_;
  std::optional<MessagePopoverInfoImpl> info_;
};
