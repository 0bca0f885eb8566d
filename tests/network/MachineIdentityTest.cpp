#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>

#include "TempDir.h"
#include "Unprivileged.h"
#include "network/MachineIdentity.h"

namespace {

void writeMachineIdFixture(const TempDir& dir, const char* name, const QByteArray& content) {
  QFile file(QString::fromStdString(dir.file(name)));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(MachineIdentity, DerivesTheApplicationsOwnIdFromTheMachineId) {
  TempDir dir;
  writeMachineIdFixture(dir, "machine-id", "0123456789abcdef0123456789abcdef\n");
  const QString path = QString::fromStdString(dir.file("machine-id"));
  // HMAC-SHA256 keyed by the id's 16 bytes over the identifier, first 16
  // bytes as upper-case UUID text.
  EXPECT_EQ(MachineIdentity::applicationSpecificId(QStringLiteral("com.zelvane.trevant"), path),
            QStringLiteral("5A1833EF-EAF3-EAF0-5946-689F15A6F10E"));
  // Another application on the same machine gets an unrelated id.
  EXPECT_EQ(MachineIdentity::applicationSpecificId(QStringLiteral("com.zelvane.other"), path),
            QStringLiteral("70776230-669F-506C-3B87-A79B151CCCED"));
}

TEST(MachineIdentity, IsAbsentWithoutAWellFormedReadableMachineId) {
  TempDir dir;
  const struct {
    const char* name;
    QByteArray content;
  } fixtures[] = {
      {"empty", ""},
      {"short", "0123456789abcdef0123456789abcde\n"},
      {"not-hex", "0123456789abcdef0123456789abcdeg\n"},
      {"too-long", "0123456789abcdef0123456789abcdef0\n"},
  };
  for (const auto& fixture : fixtures) {
    writeMachineIdFixture(dir, fixture.name, fixture.content);
    EXPECT_FALSE(MachineIdentity::applicationSpecificId(QStringLiteral("com.zelvane.trevant"),
                                                        QString::fromStdString(dir.file(fixture.name))))
        << fixture.name;
  }
  EXPECT_FALSE(MachineIdentity::applicationSpecificId(QStringLiteral("com.zelvane.trevant"),
                                                      QString::fromStdString(dir.file("missing"))));
  writeMachineIdFixture(dir, "good", "0123456789abcdef0123456789abcdef\n");
  EXPECT_FALSE(MachineIdentity::applicationSpecificId(QString(), QString::fromStdString(dir.file("good"))));
}

TEST(MachineIdentity, IsAbsentWhenTheMachineIdCannotBeRead) {
  TempDir dir;
  writeMachineIdFixture(dir, "machine-id", "0123456789abcdef0123456789abcdef\n");
  ASSERT_EQ(::chmod(dir.file("machine-id").c_str(), 0), 0);
  const QString path = QString::fromStdString(dir.file("machine-id"));
  // Root reads any file, so the refusal needs an ordinary user.
  const std::string answer = runUnprivileged([&] {
    return MachineIdentity::applicationSpecificId(QStringLiteral("com.zelvane.trevant"), path) ? std::string("id")
                                                                                               : std::string("absent");
  });
  EXPECT_EQ(answer, "absent");
}

}  // namespace
