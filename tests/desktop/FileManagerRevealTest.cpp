/*
 * Calls the three FileManagerReveal functions that map directly to file manager methods and checks
 * what FakeFileManager receives over the session bus. The completion reports whether the call was
 * accepted, so each test runs the event loop until that answer is there and then looks at the
 * recorded call.
 */
#include "desktop/FileManagerReveal.h"

#include "FakeFileManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Method = void (*)(const QList<QUrl>&, const QString&, FileManagerReveal::Completion);

// Pairs the method name expected on the bus with the function that should send it.
struct MethodCase {
  const char* member;
  Method method;
};

// A name that would break out of any quoting a script might try.
const QString kHostilePath = QStringLiteral("/tmp/a \"quoted\" name\nwith a newline; rm -rf ~");

}  // namespace

TEST(FileManagerReveal, EachCallArrivesWithTheItemsAddressAsAnArgument) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  const MethodCase cases[] = {
      {"ShowFolders", &FileManagerReveal::showFolders},
      {"ShowItems", &FileManagerReveal::showItems},
      {"ShowItemProperties", &FileManagerReveal::showItemProperties},
  };
  int expectedCalls = 0;
  for (const MethodCase& testCase : cases) {
    SCOPED_TRACE(testCase.member);
    std::optional<bool> accepted;
    testCase.method({QUrl::fromLocalFile(kHostilePath)}, QStringLiteral("startup-7"),
                    [&](bool answer) { accepted = answer; });
    // The callback writes to a local variable by reference, so the answer has to be in before the
    // loop pass ends.
    ASSERT_TRUE(processEventsUntil([&] { return accepted.has_value(); }));
    EXPECT_TRUE(*accepted);
    ASSERT_EQ(fileManager.calls().size(), ++expectedCalls);
    FileManagerCall call = fileManager.calls().last();
    EXPECT_EQ(call.method, testCase.member);
    ASSERT_EQ(call.addresses.size(), 1);
    // Looks at the raw text, where a space must be %20, a quote %22 and the newline %0A; the next
    // check decodes the address and compares the whole path.
    EXPECT_TRUE(call.addresses[0].startsWith("file:///tmp/a%20%22quoted%22%20name%0Awith")) << call.addresses[0].toStdString();
    EXPECT_EQ(QUrl(call.addresses[0]).toLocalFile(), kHostilePath);
    EXPECT_EQ(call.startupId, "startup-7");
  }
}

TEST(FileManagerReveal, RefusedCallIsReportedAsNotAccepted) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeFileManager fileManager(FakeFileManager::Answer::Refuse);
  ASSERT_TRUE(fileManager.isReady());
  std::optional<bool> accepted;
  FileManagerReveal::showItems({QUrl::fromLocalFile("/tmp/x")}, QString(), [&](bool answer) { accepted = answer; });
  ASSERT_TRUE(processEventsUntil([&] { return accepted.has_value(); }));
  EXPECT_FALSE(*accepted);
  // The refused call did reach the file manager, and it was not repeated.
  EXPECT_EQ(fileManager.calls().size(), 1);
}
