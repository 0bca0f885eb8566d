/*
 * Checks that MailComposer turns a recipient, subject and text into one mailto: address and passes
 * it to xdg-open unharmed. composeAndWait sends a message and waits for the answer, and
 * FakeXdgOpen holds the argument that arrived. The tests decode that argument again, compare it
 * with the input, and also cover messages that are turned down before any program runs.
 */
#include "desktop/MailComposer.h"

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrlQuery>
#include <memory>
#include <optional>

namespace {

const QString kRecipient = QStringLiteral("help@example.org");

// Composes and runs the event loop until the answer came.
std::optional<bool> composeAndWait(const QString& recipient, const QString& subject, const QString& text) {
  // Owned jointly with the callback, which may still fire after the wait has ended. If no answer
  // came, the result stays empty and equals neither true nor false, so comparisons in the tests
  // fail instead of passing by chance.
  auto opened = std::make_shared<std::optional<bool>>();
  MailComposer::compose(recipient, subject, text, [opened](bool result) { *opened = result; });
  processEventsUntil([&] { return opened->has_value(); });
  return *opened;
}

// The one header `name` of a recorded mailto: argument, decoded.
QString decodedHeader(const QString& argument, const QString& name) {
  const QUrl url(argument, QUrl::StrictMode);
  // The query is split while still encoded and just the value is decoded, so an encoded %26 inside
  // a text is not taken for the & between two headers.
  return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace

TEST(MailComposer, SubjectAndTextArriveWholeAsOneEncodedArgument) {
  TempDir dir;
  // A file that would exist only if a shell had run the touch command in one of the texts below.
  const QString marker = QString::fromStdString(dir.file("expanded"));
  struct Case {
    const char* what;
    QString subject;
    QString text;
    QString sentText;  // the text the mail program reads
    // Null skips the comparison of the exact encoding, while an empty but non-null value demands
    // that nothing follows "&body=".
    QByteArray encodedText;
  };
  // The first text tries to smuggle in a cc header through its &. In the line end case \n, \r\n
  // and \r each become one CRLF, so the pair already there must not be doubled.
  const Case cases[] = {
      {"query delimiters", QStringLiteral("a&b=c"), QStringLiteral("x&cc=evil@example.org&y=1"),
       QStringLiteral("x&cc=evil@example.org&y=1"), "x%26cc%3Devil%40example.org%26y%3D1"},
      {"plus, hash, percent, question mark", QStringLiteral("1+1 #2"), QStringLiteral("50% ? #tag +x"),
       QStringLiteral("50% ? #tag +x"), "50%25%20%3F%20%23tag%20%2Bx"},
      {"non-ASCII", QStringLiteral("caf\u00e9"), QStringLiteral("\u4e2d\u6587 \U0001F600"),
       QStringLiteral("\u4e2d\u6587 \U0001F600"), "%E4%B8%AD%E6%96%87%20%F0%9F%98%80"},
      {"line ends become CRLF", QStringLiteral("s"), QStringLiteral("a\nb\r\nc\rd"),
       QStringLiteral("a\r\nb\r\nc\r\nd"), "a%0D%0Ab%0D%0Ac%0D%0Ad"},
      {"shell syntax stays text", QStringLiteral("$(id)"), QStringLiteral("$(touch %1) `touch %1`; '\"").arg(marker), QStringLiteral("$(touch %1) `touch %1`; '\"").arg(marker), {}},
      {"empty text", QStringLiteral("Subject only"), QString(), QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeXdgOpen xdgOpen;
    ASSERT_EQ(composeAndWait(kRecipient, c.subject, c.text), true);
    ASSERT_EQ(xdgOpen.runs().size(), 1);
    const QStringList argv = xdgOpen.runs().front();
    ASSERT_EQ(argv.size(), 1);
    const QString argument = argv.front();
    EXPECT_TRUE(argument.startsWith(QStringLiteral("mailto:help@example.org?subject="))) << argument.toStdString();
    if (!c.encodedText.isNull()) {
      EXPECT_TRUE(argument.endsWith(QStringLiteral("&body=") + QString::fromLatin1(c.encodedText)))
          << argument.toStdString();
    }
    EXPECT_EQ(decodedHeader(argument, QStringLiteral("subject")), c.subject);
    EXPECT_EQ(decodedHeader(argument, QStringLiteral("body")), c.sentText);
    // Subject and body make two; a third item would mean that part of a text had become a header
    // of its own.
    EXPECT_EQ(QUrlQuery(QUrl(argument).query()).queryItems().size(), 2) << "no header was added";
    EXPECT_FALSE(QFile::exists(marker)) << "the text was run by a shell";
  }
}

TEST(MailComposer, FailsWithoutRunningAnythingWhenTheMessageCannotBeHandedOn) {
  struct Case {
    const char* what;
    QString recipient;
    QString text;
  };
  // The last text has 22 * 1024 = 22,528 letters, which are 45,056 bytes in UTF-8 but 135,168 in
  // the address, because é is written as %C3%A9.
  const Case cases[] = {
      {"no recipient", QString(), QStringLiteral("Hello")},
      {"blank recipient", QStringLiteral("  "), QStringLiteral("Hello")},
      {"200 KB message", kRecipient, QString(200 * 1024, QLatin1Char('x'))},
      // Plain ASCII letters need no encoding, but each "é" takes six bytes.
      {"66 KB of two-byte letters", kRecipient, QString(22 * 1024, QChar(0x00e9))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeXdgOpen xdgOpen;
    // A message that is turned down must still be answered with false; a missing answer would fail
    // here too.
    EXPECT_EQ(composeAndWait(c.recipient, QStringLiteral("S"), c.text), false);
    EXPECT_TRUE(xdgOpen.runs().isEmpty());
  }
}

TEST(MailComposer, TheLongestAllowedAddressReachesTheHandlerWhole) {
  const QString prefix = QStringLiteral("mailto:help@example.org?subject=S&body=");
  // The prefix is 39 characters long and x is not encoded, so this text fills the address to
  // exactly the maximum.
  const QString text(static_cast<qsizetype>(MailComposer::kMaximumAddressBytes) - prefix.size(), QLatin1Char('x'));
  const std::optional<QUrl> longest = MailComposer::mailtoAddress(kRecipient, QStringLiteral("S"), text);
  ASSERT_TRUE(longest.has_value());
  EXPECT_EQ(static_cast<std::size_t>(longest->toEncoded().size()), MailComposer::kMaximumAddressBytes);
  // One letter more goes over the limit, and no address is made instead of a shortened one.
  EXPECT_FALSE(MailComposer::mailtoAddress(kRecipient, QStringLiteral("S"), text + QLatin1Char('x')).has_value());

  FakeXdgOpen xdgOpen;
  ASSERT_EQ(composeAndWait(kRecipient, QStringLiteral("S"), text), true);
  ASSERT_EQ(xdgOpen.runs().size(), 1);
  EXPECT_EQ(xdgOpen.runs().front().value(0).size(), MailComposer::kMaximumAddressBytes);
}

TEST(MailComposer, AMailProgramThatRefusesIsReportedAsNotOpened) {
  using Kind = FakeXdgOpen::Kind;
  // A handler that runs and reports failure and one that is not there at all must look the same to
  // the caller.
  const FakeXdgOpen::Behaviour refusals[] = {{Kind::Runs, 3, 0}, {Kind::Missing, 0, 0}};
  for (const FakeXdgOpen::Behaviour& refusal : refusals) {
    FakeXdgOpen xdgOpen(refusal);
    EXPECT_EQ(composeAndWait(kRecipient, QStringLiteral("S"), QStringLiteral("Hello")), false);
  }
}
