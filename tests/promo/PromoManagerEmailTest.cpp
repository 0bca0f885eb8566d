/*
 * Sends support mails through PromoManager and reads back the mailto address that FakeXdgOpen
 * recorded. The fixture swaps in its own settings store, a test writes the support address there,
 * and createAndWait runs the event loop until the completion callback answers. Subject and text
 * are also checked directly, without sending.
 */
#include "promo/PromoManager.h"

#include <gtest/gtest.h>

#include <QSysInfo>
#include <QUrlQuery>
#include <memory>
#include <optional>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "foundation/SiteAddresses.h"
#include "settings/UserDefaults.h"

namespace {

class SupportEmail : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(store); }
  // The standard settings are shared by the whole process, so an empty store replaces this one and
  // the address does not reach later tests.
  void TearDown() override { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  void setAddress(const QVariant& value) {
    store->setValue(QString::fromLatin1(SiteAddresses::kSupportEmailKey), value);
  }

  static std::optional<bool> createAndWait(const std::optional<QString>& type, const std::optional<QString>& body) {
    // Shared with the callback, so the result has a valid place even if the callback runs after
    // this function has returned.
    auto opened = std::make_shared<std::optional<bool>>();
    PromoManager::getInstance().createEmailOfType(type, body, [opened](bool result) { *opened = result; });
    processEventsUntil([&] { return opened->has_value(); });
    return *opened;
  }

  // Splits the query while it is still encoded, so an escaped '&' in a value is not taken for a
  // separator; the value is decoded afterwards.
  static QString header(const QUrl& url, const QString& name) {
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(name, QUrl::FullyDecoded);
  }

  std::shared_ptr<MemoryUserDefaults> store = std::make_shared<MemoryUserDefaults>();
};

}  // namespace

TEST_F(SupportEmail, GoesToTheSupportAddressWithTheTypeInItsSubjectAndTheSenderBlockAfterTheText) {
  setAddress(QStringLiteral("help@example.org"));
  FakeXdgOpen xdgOpen;
  ASSERT_EQ(createAndWait(QStringLiteral("Support"), QStringLiteral("Hello\nthere")), true);
  ASSERT_EQ(xdgOpen.urls().size(), 1);
  const QUrl url = xdgOpen.urls().front();
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("help@example.org"));
  EXPECT_EQ(header(url, QStringLiteral("subject")), PromoManager::getAppName() + QStringLiteral(" Support"));
  // Line breaks in a mailto body are CR LF: supportEmailText gives plain line feeds, as the next
  // test shows, and each arrives here as \r\n.
  const QString expectedText = QStringLiteral("Hello\r\nthere\r\n\r\nSent from:\r\n") + PromoManager::getAppName() +
                               QLatin1Char(' ') + PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() +
                               QStringLiteral("\r\n") + PromoManager::bundleIdentifier() + QStringLiteral("\r\n") +
                               QSysInfo::prettyProductName() + QStringLiteral("\r\n");
  EXPECT_EQ(header(url, QStringLiteral("body")), expectedText);
}

TEST_F(SupportEmail, WithoutTypeOrBodyTheSubjectIsTheNameAndTheTextOnlyTheSenderBlock) {
  EXPECT_EQ(PromoManager::supportEmailSubject(std::nullopt), PromoManager::getAppName());
  const QString text = PromoManager::supportEmailText(std::nullopt);
  EXPECT_TRUE(text.startsWith(QStringLiteral("\n\nSent from:\n") + PromoManager::getAppName() + QLatin1Char(' ')))
      << text.toStdString();
  // A body is put in as it is, never read as a format.
  EXPECT_TRUE(PromoManager::supportEmailText(QStringLiteral("100% %@ %1")).startsWith(QStringLiteral("100% %@ %1\n\n")));
}

TEST_F(SupportEmail, FailsWithoutRunningAnythingWhenNoUsableAddressIsConfigured) {
  // The number 42 is no text, and the '?cc=' entry would add a second recipient to the mailto
  // address.
  const QVariant stored[] = {QVariant(), QString(), QStringLiteral("not an address"),
                             QStringLiteral("help@example.org?cc=other@example.org"), 42};
  for (const QVariant& value : stored) {
    SCOPED_TRACE(value.toString().toStdString());
    setAddress(value);
    FakeXdgOpen xdgOpen;
    EXPECT_EQ(createAndWait(QStringLiteral("Support"), QStringLiteral("Hello")), false);
    EXPECT_TRUE(xdgOpen.runs().isEmpty());
  }
}
