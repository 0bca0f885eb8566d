#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "EventLoop.h"
#include "FuseDrivePair.h"
#include "PrivateMountNamespace.h"
#include "StoppedFuseDaemon.h"
#include "scan/MountedVolumesList.h"
#include "scan/VolumeItem.h"

namespace {

// How long the volumes are waited for: room for a live FUSE daemon on a
// busy machine; a stopped one never answers.
constexpr std::chrono::milliseconds kAnswerTimeout{1500};

// The drives, in a mount namespace of the run's own, and the list of the
// volumes.
struct TwoFuseDrives : FuseDrivePair {
  MountedVolumesList volumes{MountedVolumesList::Sources{SystemRoots(), FolderFileSystem::ofFolder, kAnswerTimeout}};

  std::shared_ptr<VolumeItem> volumeOf(const ScratchMount& drive) const {
    return volumes.getVolumeItemWithPath(QByteArray::fromStdString(drive.path()));
  }
};

TEST(VolumesThatDoNotAnswer, NeitherTheFirstListingNorARefreshWaitsForThem) {
  if (!PrivateMountNamespace::isThisProcessIn()) return PrivateMountNamespace::runCurrentTest();
  struct Case {
    const char* what;
    bool stopped;
    bool refresh;
  };
  const Case cases[] = {
      {"the first listing, a live daemon", false, false},
      {"the first listing, a stopped daemon", true, false},
      {"a refresh, a live daemon", false, true},
      {"a refresh, a stopped daemon", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoFuseDrives drives;
    if (!drives.mounted()) GTEST_SKIP() << drives.live.why();
    std::shared_ptr<VolumeItem> listedBefore;
    if (c.refresh) {
      ASSERT_TRUE(drives.volumes.enumerateVolumes());
      listedBefore = drives.volumeOf(drives.other);
      ASSERT_TRUE(listedBefore && listedBefore->isAnswering());
    }
    const auto list = [&] { c.refresh ? drives.volumes.updateVolumesInfo() : drives.volumes.enumerateVolumes(); };
    std::optional<StoppedFuseDaemon> stopped;
    if (c.stopped) {
      stopped.emplace(drives.other);
      ASSERT_TRUE(stopped->isStopped());
      EXPECT_TRUE(stopped->returnsWhileStopped(list)) << "the list waited for the stopped daemon";
    } else {
      list();
    }

    const auto live = drives.volumeOf(drives.live);
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->isAnswering());
    EXPECT_GT(live->getsize(), 0);
    const auto other = drives.volumeOf(drives.other);
    ASSERT_TRUE(other) << "listed, whether it answers or not";
    EXPECT_EQ(other->isAnswering(), !c.stopped);
    if (c.refresh) {
      EXPECT_EQ(other, listedBefore) << "the same record";
      EXPECT_GT(other->getsize(), 0) << "what it answered before stays";
    } else {
      EXPECT_EQ(other->getsize() > 0, !c.stopped) << "nothing is known of a volume that never answered";
    }
  }
}

TEST(VolumesThatDoNotAnswer, AVolumeComesBackWhenItsDaemonAnswersAgain) {
  if (!PrivateMountNamespace::isThisProcessIn()) return PrivateMountNamespace::runCurrentTest();
  TwoFuseDrives drives;
  if (!drives.mounted()) GTEST_SKIP() << drives.live.why();
  StoppedFuseDaemon stopped(drives.other);
  ASSERT_TRUE(stopped.isStopped());
  ASSERT_TRUE(stopped.returnsWhileStopped([&] { drives.volumes.enumerateVolumes(); }));
  const auto other = drives.volumeOf(drives.other);
  ASSERT_TRUE(other);
  ASSERT_FALSE(other->isAnswering());
  // While the first read still waits, the volume is not asked again: a
  // refresh neither waits nor starts another read of it.
  ASSERT_TRUE(stopped.returnsWhileStopped([&] { drives.volumes.updateVolumesInfo(); }));
  EXPECT_FALSE(other->isAnswering());

  stopped.resume();
  // The first read comes back now; a refresh after it finds the volume
  // answering, in the same record.
  EXPECT_TRUE(processEventsUntil(
      [&] {
        drives.volumes.updateVolumesInfo();
        return other->isAnswering();
      },
      60000));
  EXPECT_GT(other->getsize(), 0);
  EXPECT_EQ(drives.volumeOf(drives.other), other);
}

}  // namespace
