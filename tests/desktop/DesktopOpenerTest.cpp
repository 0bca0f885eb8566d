/*
 * Checks how DesktopOpener hands a URL to xdg-open and reports the outcome, with FakeXdgOpen
 * standing in for the program and recording the arguments of its runs. A test sets up the fake
 * first, then calls openAndWait, which starts the opening and runs the event loop until the
 * completion has stored its answer. The answer is then compared with what the fake recorded.
 */
#include "desktop/DesktopOpener.h"

#include "EventLoop.h"
#include "FakeXdgOpen.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using std::chrono::milliseconds;

struct Opening {
  std::optional<bool> opened;
  int answers = 0;
  bool answeredWithinOpen = false;
};

// Opens `url` and runs the event loop until the answer came.
Opening openAndWait(const QUrl& url, milliseconds graceTime = DesktopOpener::kGraceTime) {
  // Shared with the callback, so an answer that arrives after this function has returned still
  // writes to live memory.
  auto opening = std::make_shared<Opening>();
  DesktopOpener::open(
      url,
      [opening](bool opened) {
        opening->opened = opened;
        ++opening->answers;
      },
      graceTime);
  // Read before the event loop runs, so it is true only when the callback was called from inside
  // open().
  opening->answeredWithinOpen = opening->answers > 0;
  processEventsUntil([&] { return opening->opened.has_value(); });
  return *opening;
}

const QUrl kAddress(QStringLiteral("https://example.org/page"));

}  // namespace

TEST(DesktopOpener, AnswersWhetherTheHandlerOpenedTheAddress) {
  using Kind = FakeXdgOpen::Kind;
  struct Case {
    const char* what;
    FakeXdgOpen::Behaviour behaviour;
    bool opened;
    int runs;
  };
  // The last number counts recorded runs: a handler that fails was still run once, while a missing
  // or unstartable one leaves no record.
  const Case cases[] = {
      {"handler succeeds", {Kind::Runs, 0, 0}, true, 1},
      {"no method available", {Kind::Runs, 3, 0}, false, 1},
      {"no xdg-open on the PATH", {Kind::Missing, 0, 0}, false, 0},
      {"xdg-open cannot start", {Kind::Unstartable, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeXdgOpen xdgOpen(c.behaviour);
    const Opening opening = openAndWait(kAddress);
    ASSERT_TRUE(opening.opened.has_value());
    EXPECT_EQ(*opening.opened, c.opened);
    // Even when nothing could be started, the answer has to come through the event loop and not
    // from inside open().
    EXPECT_FALSE(opening.answeredWithinOpen);
    EXPECT_EQ(xdgOpen.runs().size(), c.runs);
  }
}

TEST(DesktopOpener, AHandlerStillRunningAfterTheGraceTimeHasOpenedAndIsLeftToEnd) {
  // It fails in the end, but too late to count: the address was shown.
  FakeXdgOpen xdgOpen({FakeXdgOpen::Kind::Runs, 1, 1.0});
  const Opening opening = openAndWait(kAddress, milliseconds(50));
  ASSERT_TRUE(opening.opened.has_value());
  EXPECT_TRUE(*opening.opened);
  // The fake records an end only if the process got there by itself, which shows that a passed
  // grace time stops the waiting but not the handler.
  ASSERT_TRUE(xdgOpen.waitForEndedRuns(1)) << "the handler was not killed";
  processEventsFor(50);
  EXPECT_EQ(opening.answers, 1);
}

TEST(DesktopOpener, TheFullyEncodedAddressArrivesAsExactlyOneLiteralArgument) {
  FakeXdgOpen xdgOpen;
  const QUrl cases[] = {
      QUrl(QStringLiteral("https://example.org/a b/\"quoted\" 'single'?q=$(touch pwned);echo `id`&x=\u00e9\u4e2d")),
      QUrl::fromLocalFile(QStringLiteral("/tmp/caf\u00e9 folder/new\nline; $(rm -rf ~)")),
      QUrl(QStringLiteral("mailto:someone@example.org?subject=Hello; there&body=a%0Ab")),
  };
  for (const QUrl& url : cases) {
    SCOPED_TRACE(url.toString().toStdString());
    // One fake serves all the URLs and its runs add up, so the check is for one more than before.
    const int before = static_cast<int>(xdgOpen.runs().size());
    const Opening opening = openAndWait(url);
    ASSERT_TRUE(opening.opened.value_or(false));
    ASSERT_EQ(xdgOpen.runs().size(), before + 1);
    const QStringList arguments = xdgOpen.runs().last();
    ASSERT_EQ(arguments.size(), 1) << arguments.join('|').toStdString();
    EXPECT_EQ(arguments[0], url.toString(QUrl::FullyEncoded));
    // Parsing the argument again must give the same URL, so the encoding lost nothing.
    EXPECT_EQ(QUrl(arguments[0]), url);
  }
}
