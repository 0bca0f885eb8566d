#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "ApplicationUnderTest.h"
#include "EventLoop.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"

namespace {

// The application as shipped, with every analytics setting pointed at a
// server of the test's own and a well-formed key: its configuration never
// sends, so the server hears nothing and no event-service folder appears,
// however the application was started.
class AnalyticsSilence : public ::testing::TestWithParam<QStringList> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.isListening());
    dir.makeDir("home/config/Trevant");
    dir.makeDir("home/data");
    const QJsonObject settings{
        {"AnalyticsTrackingID", "UA-12345678-9"},
        {"AnalyticsApiKey", "0123456789abcdef0123456789abcdef"},
        {"AnalyticsCollectURL", server.url(QStringLiteral("/collect")).toString()},
        {"AnalyticsUploadURL", server.url(QStringLiteral("/upload")).toString()},
    };
    QFile file(QString::fromStdString(dir.file("home/config/Trevant/com.zelvane.trevant.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
    file.close();

    prepareApplicationUnderTest(process, dir);
  }
  void TearDown() override { stopApplicationUnderTest(process); }
  // Any folder named "eventservice" anywhere in the user's data folder.
  bool eventServiceFolderExists() const {
    QStringList pending{QString::fromStdString(dir.file("home/data"))};
    while (!pending.isEmpty()) {
      const QDir folder(pending.takeLast());
      for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().compare(QStringLiteral("eventservice"), Qt::CaseInsensitive) == 0) return true;
        if (!entry.isSymLink()) pending << entry.filePath();
      }
    }
    return false;
  }

  LoopbackHttpServer server;
  TempDir dir;
  QProcess process;
};

TEST_P(AnalyticsSilence, NoEventLeavesAndNoEventServiceFolderAppears) {
  process.start(QStringLiteral(TREVANT_PROGRAM), GetParam());
  ASSERT_TRUE(process.waitForStarted(10000));
  // The launch event would go one second after the launcher's report; give
  // it the five seconds the application is allowed, serving the loopback
  // server all the while.
  processEventsFor(5000);
  EXPECT_EQ(process.state(), QProcess::Running) << "the application is still up";
  EXPECT_EQ(server.connectionsAccepted(), 0);
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_FALSE(eventServiceFolderExists());
}

INSTANTIATE_TEST_SUITE_P(StartedEitherWay, AnalyticsSilence,
                         ::testing::Values(QStringList{}, QStringList{QStringLiteral("launcher::com.zelvane.Sorvik-PRO-SIII")}),
                         [](const ::testing::TestParamInfo<QStringList>& info) {
                           return std::string(info.param.isEmpty() ? "Plain" : "FromTheSuitesLauncher");
                         });

}  // namespace
