#include "desktop/MailComposer.h"

#include <QTimer>

QByteArray MailComposer::encodedHeaderValue(const QString& value) {
  // toPercentEncoding leaves only the unreserved characters as they are.
  return value.toUtf8().toPercentEncoding();
}

QString MailComposer::withCrlfLineEnds(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return lines;
}

std::optional<QUrl> MailComposer::mailtoAddress(const QString& recipient, const QString& subject,
                                                const QString& text) {
  const QString to = recipient.trimmed();
  if (to.isEmpty()) return std::nullopt;
  // "@" separates the parts of the address and needs no encoding there.
  const QByteArray encoded = "mailto:" + to.toUtf8().toPercentEncoding("@") +
                             "?subject=" + encodedHeaderValue(subject) +
                             "&body=" + encodedHeaderValue(withCrlfLineEnds(text));
  if (static_cast<std::size_t>(encoded.size()) > kMaximumAddressBytes) return std::nullopt;
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void MailComposer::compose(const QString& recipient, const QString& subject, const QString& text, Completion done,
                           std::chrono::milliseconds graceTime) {
  const std::optional<QUrl> address = mailtoAddress(recipient, subject, text);
  if (!address) {
    // Answered from the event loop, like every answer of the opener.
    QTimer::singleShot(0, [done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  DesktopOpener::open(*address, std::move(done), graceTime);
}
