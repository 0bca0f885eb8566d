/*
 * Checks which command FreedesktopSoundPlayer starts for a sound name, and how the player shared
 * by the whole process is replaced and restored. The tests pass in their own launch function, so
 * commands are recorded or counted and no sound is played.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "desktop/FreedesktopSoundPlayer.h"

namespace {

struct Launch {
  QString program;
  QStringList arguments;
};

}  // namespace

TEST(SystemSoundPlayer, PlaysTheFreedesktopSoundOfEachRole) {
  std::vector<Launch> launches;
  // The launch function's result tells the player whether the tool started.
  FreedesktopSoundPlayer player("/usr/bin/canberra-gtk-play", [&](const QString& program, const QStringList& args) {
    launches.push_back({program, args});
    return true;
  });
  player.playSystemSound("Pop");
  player.playSystemSound("Tink");
  player.playSystemSound("Sosumi");  // no role: silent
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[0].program, "/usr/bin/canberra-gtk-play");
  EXPECT_EQ(launches[0].arguments, (QStringList{"--id=item-selected", "--description=item-selected"}));
  EXPECT_EQ(launches[1].arguments.first(), "--id=button-toggle-on");
}

TEST(SystemSoundPlayer, SilentWithoutTheDesktopsTool) {
  int launches = 0;
  // Without a path to the tool the launch function must not be called at all.
  FreedesktopSoundPlayer player(QString(), [&](const QString&, const QStringList&) {
    ++launches;
    return true;
  });
  player.playSystemSound("Pop");
  EXPECT_EQ(launches, 0);
  // A tool that fails to start is no error either.
  FreedesktopSoundPlayer failing("/nonexistent/canberra-gtk-play", [&](const QString&, const QStringList&) {
    ++launches;
    return false;
  });
  // The count goes from 0 to 1: the failed start was tried once and not repeated.
  failing.playSystemSound("Tink");
  EXPECT_EQ(launches, 1);
}

TEST(SystemSoundPlayer, TheSharedPlayerCanBeReplaced) {
  struct Recorder : SystemSoundPlayer {
    QStringList played;
    void playSystemSound(const QString& name) override { played << name; }
  };
  auto recorder = std::make_shared<Recorder>();
  SystemSoundPlayer::setShared(recorder);
  SystemSoundPlayer::shared()->playSystemSound("Pop");
  EXPECT_EQ(recorder->played, QStringList{"Pop"});
  // The shared player outlives this test, so the recorder has to be taken out again or later
  // sounds in this process would go to it.
  SystemSoundPlayer::setShared(nullptr);
  EXPECT_NE(SystemSoundPlayer::shared(), nullptr) << "back to the desktop's";
  SystemSoundPlayer::setShared(nullptr);
}
