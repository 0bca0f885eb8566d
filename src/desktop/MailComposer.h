#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

#include "desktop/DesktopOpener.h"

// Prepares a new e-mail in the user's mail program: a "mailto:" address with
// the recipient, the subject and the text, opened through DesktopOpener.
//
// The subject and the text are UTF-8, every byte outside the unreserved set
// (letters, digits, "-", ".", "_", "~") percent-encoded, so "&", "=", "+",
// "#", "%" and "?" stay part of the text and nothing in it is read as another
// header. Every line end of the text (LF, CR or CRLF) is sent as CRLF.
class MailComposer {
 public:
  using Completion = std::function<void(bool opened)>;

  // The longest address xdg-open can take as its one argument: the kernel's
  // limit of one argument string (32 pages of 4 KiB) less its NUL.
  static constexpr std::size_t kMaximumAddressBytes = 128 * 1024 - 1;

  MailComposer() = delete;

  // The "mailto:" address, or none without a recipient or when it would
  // exceed kMaximumAddressBytes.
  static std::optional<QUrl> mailtoAddress(const QString& recipient, const QString& subject, const QString& text);
  // The percent-encoded form of one header value.
  static QByteArray encodedHeaderValue(const QString& value);
  // `text` with each line end as CRLF.
  static QString withCrlfLineEnds(const QString& text);

  // Opens the message; `done` receives whether a mail program took it, on
  // the event loop and never before compose() returns. A message without
  // recipient or too long for one argument fails without running anything.
  static void compose(const QString& recipient, const QString& subject, const QString& text, Completion done = {},
                      std::chrono::milliseconds graceTime = DesktopOpener::kGraceTime);
};
