#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <string>

#include "DiskUsage.h"
#include "TempDir.h"

namespace {

struct TransferCase {
  const char* verb;
  const char* destination;  // relative to the test's folder
  const char* link;
};

// The last line the program printed, without its line end.
QByteArray lastLine(const QByteArray& output) { return output.trimmed().split('\n').last(); }

}  // namespace

// bench/transfer --tree scans the folder before the run and follows the
// run in that tree as the window does: the total it prints afterwards is
// what du says, here where one link of a file with two leaves the folder
// or is copied within it.
TEST(TransferTree, TheTotalPrintedAfterTheRunIsDus) {
  const TransferCase cases[] = {
      {"move", "outside", "tree/A/a.bin"},
      {"copy", "tree/B", "tree/A/b.bin"},
  };
  for (const TransferCase& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " " + c.link);
    TempDir dir;
    dir.writeFile("tree/A/a.bin", 200 * 1024);
    ASSERT_EQ(::link(dir.file("tree/A/a.bin").c_str(), dir.file("tree/A/b.bin").c_str()), 0);
    dir.writeFile("tree/A/plain.txt", 3000);
    for (const char* folder : {"tree/B", "outside", "home", "tmp"}) dir.makeDir(folder);

    QProcess transfer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(TREVANT_BUILD_DIR));
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(dir.file("tmp")));
    // The application's settings and Trash are the test's own.
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(dir.file("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir.file("home/.config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dir.file("home/.local/share")));
    transfer.setProcessEnvironment(environment);
    transfer.setProcessChannelMode(QProcess::SeparateChannels);
    transfer.start(QStringLiteral(TREVANT_BENCH_SCRIPTS "/transfer"),
                   {QStringLiteral("--tree"), QString::fromStdString(dir.file("tree")), QString::fromLatin1(c.verb),
                    QString::fromStdString(dir.file(c.destination)), QString::fromStdString(dir.file(c.link))});
    ASSERT_TRUE(transfer.waitForFinished(120000));
    const QByteArray output = transfer.readAllStandardOutput();
    ASSERT_EQ(transfer.exitCode(), 0) << output.toStdString() << transfer.readAllStandardError().toStdString();

    EXPECT_EQ(lastLine(output).toStdString(), "tree_bytes=" + std::to_string(DiskUsage::duBytes(dir.file("tree"))))
        << output.toStdString();
  }
}
