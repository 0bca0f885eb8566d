#pragma once

#include <QByteArray>
#include <optional>

// Fixed AppleScript fragments are kept in base64 and decoded when a script is
// built.
class ASText {
 public:
  // The UTF-8 text of a standard base64 form (no line breaks or other
  // characters tolerated); none when either step fails. Given an expected
  // text whose base64 form differs from `base64`, prints the right form as one
  // line and answers the expected text: a check for whoever edits a fragment.
  static std::optional<QByteArray> text(const QByteArray& base64,
                                        const std::optional<QByteArray>& expected = std::nullopt);
  // The base64 form of a text's bytes, without line breaks.
  static QByteArray base64(const QByteArray& text);
};
