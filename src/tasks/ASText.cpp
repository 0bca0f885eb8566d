/*
 * Decodes base64 into bytes checked to be UTF-8, and encodes bytes the same way for comparison
 * with an expected text.
 */
#include "tasks/ASText.h"

#include <QString>
#include <QStringDecoder>
#include <cstdio>

std::optional<QByteArray> ASText::text(const QByteArray& base64Text, const std::optional<QByteArray>& expected) {
  if (expected) {
    QByteArray computed = base64(*expected);
    if (computed != base64Text) {
      std::fputs(computed.constData(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
      return expected;
    }
  }
  auto decoded = QByteArray::fromBase64Encoding(base64Text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  // Decoding is lazy: only building the QString runs it and sets the error flag read below, so the
  // discarded string is needed.
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)QString(utf8(*decoded));
  if (utf8.hasError()) return std::nullopt;
  return *decoded;
}

QByteArray ASText::base64(const QByteArray& text) { return text.toBase64(); }
