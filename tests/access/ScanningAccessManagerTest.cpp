/*
 * Runs a ScanningAccessManager against scripted access and checks the availability it reports for
 * each type, what its listener hears and when it asks for a rescan. A test writes to a shared map,
 * and the manager learns of the change when activate() posts to the fixture's own
 * NotificationCenter. Its answers come back through three records: the listener's event log, the
 * probe count and the rescan count. Availability changes are checked right after the call that
 * causes them, while the rescan request arrives through the event loop, so those tests have to
 * process events first.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "EventLoop.h"
#include "access/ScanningAccessManager.h"

namespace {

using Availability = ScanningAccessManager::Availability;
using Folder = AccessType::FolderType;

const AccessType kDocuments = AccessType::folder(Folder::documents);
const AccessType kDesktop = AccessType::folder(Folder::desktop);
const AccessType kDownloads = AccessType::folder(Folder::downloads);
const AccessType kFullDisk = AccessType::fullDisk();

// Full disk is answered before the folder type is read, so the switch deals with folders only. A
// folder outside the three gives an empty string, which would show up as an odd entry in the event
// log.
QString typeName(const AccessType& type) {
  if (type.isFullDisk()) return QStringLiteral("fullDisk");
  switch (type.folderType()) {
    case Folder::documents:
      return QStringLiteral("documents");
    case Folder::desktop:
      return QStringLiteral("desktop");
    case Folder::downloads:
      return QStringLiteral("downloads");
  }
  return {};
}

class RecordingAccessListener : public ScanningAccessManagerListener {
 public:
  // State changes and availability changes share one list, so a test can check their order
  // relative to each other, such as desktop being reported before scanning.
  QStringList events;
  void scanningAccessManagerDidChangeScanningState(ScanningAccessManager&, bool isScanning) override {
    events << (isScanning ? QStringLiteral("scanning") : QStringLiteral("idle"));
  }
  void scanningAccessManagerDidChangeAvailabilityFor(ScanningAccessManager&, const AccessType& type) override {
    events << typeName(type);
  }
};

// A manager over scripted access, told of activations by its own centre.
struct ScriptedAccess {
  // Declared before the manager so that it is destroyed after it: members go in reverse order, and
  // the manager was given this centre.
  NotificationCenter center;
  // Shared with the probe lambda, so a write made by a test is what the next probe reads. All four
  // types need an entry, because the lambda looks them up with at(), which throws for a missing
  // key.
  std::shared_ptr<std::map<AccessType, bool>> access = std::make_shared<std::map<AccessType, bool>>(
      std::map<AccessType, bool>{{kDocuments, true}, {kDesktop, false}, {kDownloads, true}, {kFullDisk, false}});
  // Shared so that a test can keep reading the count after the manager, or the whole fixture, has
  // let go of it.
  std::shared_ptr<int> probes = std::make_shared<int>(0);
  std::shared_ptr<ScanningAccessManager> manager;
  std::shared_ptr<RecordingAccessListener> listener = std::make_shared<RecordingAccessListener>();
  int rescans = 0;

  ScriptedAccess() {
    manager = ScanningAccessManager::create(
        [access = access, probes = probes](const AccessType& type) {
          ++*probes;
          return access->at(type);
        },
        center);
    // The block holds the address of this fixture, so a ScriptedAccess must stay where it was made
    // for as long as its manager can call the block.
    manager->setPerformRescanBlock([this] { ++rescans; });
    manager->addListener(listener);
  }
  // Writing to the map alone changes nothing the manager reports; this post is what makes it probe
  // again. The tests read the results straight afterwards, so they rely on delivery before post
  // returns.
  void activate() { center.post(AccessCacher::kDidBecomeActiveNotification); }
  // Results follow the order of allTypes: documents, desktop, downloads, full disk. The columns of
  // the step table depend on it, and AccessTypesAsKeys pins it down.
  std::vector<Availability> availabilities() const {
    std::vector<Availability> all;
    for (const AccessType& type : AccessType::allTypes()) all.push_back(manager->availability(type));
    return all;
  }
  // Empties the log as it reads it, so each step is compared with its own events and not with
  // those of earlier steps.
  QStringList takeEvents() {
    QStringList taken = listener->events;
    listener->events.clear();
    return taken;
  }
};

constexpr Availability kAvailable = Availability::available;
constexpr Availability kUnavailable = Availability::unavailable;
constexpr Availability kGranted = Availability::grantedAfterScanStarted;
constexpr Availability kLocked = Availability::lockedAfterScanStarted;

}  // namespace

// Access changing around scans, step by step: what each type's availability
// becomes and what the listener is told (in the order of the types).
TEST(ScanningAccessBookkeeping, AvailabilitiesFollowAccessAroundScans) {
  ScriptedAccess script;
  struct Step {
    const char* what;
    std::function<void(ScriptedAccess&)> act;
    std::vector<Availability> availabilities;  // documents, desktop, downloads, full disk
    QStringList events;
  };
  // Copies the changes into a vector because the array behind an initializer_list is gone by the
  // time the loop runs the step. An empty list gives a bare activation.
  auto set = [](std::initializer_list<std::pair<AccessType, bool>> changes) {
    return [changes = std::vector(changes)](ScriptedAccess& s) {
      for (const auto& [type, value] : changes) (*s.access)[type] = value;
      s.activate();
    };
  };
  // Each step builds on the state left by the one before, so their order matters. Documents is
  // open at scan start, so losing it reads locked and regaining it reads available again. Desktop
  // is closed at scan start, so gaining it reads granted, and that outlasts the scan's end. The
  // next start takes the current access as its new base: desktop and full disk turn available and
  // are reported before the scanning event.
  const Step steps[] = {
      {"made", [](ScriptedAccess&) {}, {kAvailable, kUnavailable, kAvailable, kUnavailable}, {}},
      {"scan starts", [](ScriptedAccess& s) { s.manager->scanDidStart(); }, {kAvailable, kUnavailable, kAvailable, kUnavailable}, {"scanning"}},
      {"scan starts again", [](ScriptedAccess& s) { s.manager->scanDidStart(); }, {kAvailable, kUnavailable, kAvailable, kUnavailable}, {}},
      {"full disk granted", set({{kFullDisk, true}}), {kAvailable, kUnavailable, kAvailable, kGranted}, {"fullDisk"}},
      {"active with nothing changed", set({}), {kAvailable, kUnavailable, kAvailable, kGranted}, {}},
      {"documents taken, desktop given", set({{kDocuments, false}, {kDesktop, true}}), {kLocked, kGranted, kAvailable, kGranted}, {"documents", "desktop"}},
      {"documents given back", set({{kDocuments, true}}), {kAvailable, kGranted, kAvailable, kGranted}, {"documents"}},
      {"scan ends", [](ScriptedAccess& s) { s.manager->scanDidFinish(); }, {kAvailable, kGranted, kAvailable, kGranted}, {"idle"}},
      {"scan ends again", [](ScriptedAccess& s) { s.manager->scanDidFinish(); }, {kAvailable, kGranted, kAvailable, kGranted}, {}},
      {"next scan starts", [](ScriptedAccess& s) { s.manager->scanDidStart(); }, {kAvailable, kAvailable, kAvailable, kAvailable}, {"desktop", "fullDisk", "scanning"}},
      {"full disk revoked", set({{kFullDisk, false}}), {kAvailable, kAvailable, kAvailable, kLocked}, {"fullDisk"}},
  };
  for (const Step& step : steps) {
    step.act(script);
    EXPECT_EQ(script.availabilities(), step.availabilities) << step.what;
    EXPECT_EQ(script.takeEvents(), step.events) << step.what;
    // The two ways of asking have to agree after each step, also when full disk has just changed.
    EXPECT_EQ(script.manager->currentAvailability(kFullDisk), script.manager->availability(kFullDisk)) << step.what;
  }
}

// Once no scan runs, full disk access granted after the scan started asks
// for a rescan, once per settling; revoked access does not.
TEST(ScanningAccessBookkeeping, RescanAfterAccessGrantedDuringAScan) {
  ScriptedAccess script;
  script.manager->scanDidStart();
  (*script.access)[kFullDisk] = true;
  script.activate();
  // Gives a rescan that was wrongly queued during the scan the time to run, so that the zero below
  // means something.
  processEventsFor(20);
  EXPECT_EQ(script.rescans, 0) << "no rescan while scanning";

  script.manager->scanDidFinish();
  ASSERT_TRUE(processEventsUntil([&] { return script.rescans > 0; }));
  EXPECT_EQ(script.rescans, 1);

  // Full disk is open when this scan starts, so taking it away makes it locked rather than
  // granted, and the count has to stay at 1. The wait before the last check would also let a late
  // second request from the first scan show up.
  script.manager->scanDidStart();
  (*script.access)[kFullDisk] = false;
  script.activate();
  script.manager->scanDidFinish();
  processEventsFor(20);
  EXPECT_EQ(script.rescans, 1);
}

// The cached access: probed once when made, again only on activation.
TEST(ScanningAccessBookkeeping, CacherProbesOnlyOnActivation) {
  ScriptedAccess script;
  const int made = *script.probes;
  EXPECT_EQ(made, 4) << "one probe per type when made, none for the snapshot";
  script.manager->scanDidStart();
  // Reads each type during a scan; the unchanged count shows that these answers come from the
  // cache.
  for (const AccessType& type : AccessType::allTypes()) script.manager->currentAvailability(type);
  EXPECT_EQ(*script.probes, made);
  script.activate();
  // One activation probes each type once more, so the count goes from 4 to 8.
  EXPECT_EQ(*script.probes, made + 4);
}

// Gone objects are never called: a destroyed manager's cacher no longer
// observes activations, its queued step does nothing, and a gone listener
// is skipped.
TEST(ScanningAccessBookkeeping, DestroyedObjectsAreNotCalled) {
  auto script = std::make_unique<ScriptedAccess>();
  // The fixture holds the listener's owning reference, so this drops it before the change that
  // would otherwise be reported to it.
  script->listener.reset();
  (*script->access)[kFullDisk] = true;
  script->activate();
  // No scan has started yet. Full disk was closed when the manager was made, and that is what the
  // new access is compared with, so it reads granted.
  EXPECT_EQ(script->manager->availability(kFullDisk), kGranted);

  NotificationCenter& center = script->center;
  const std::shared_ptr<int> probes = script->probes;
  const std::weak_ptr<ScanningAccessManager> weak = script->manager;
  script->manager->setIsScanning(true);
  script->manager->setIsScanning(false);  // queues the rescan check
  // No events are processed between queuing the check and this reset, so the check is still
  // pending when its manager goes.
  script->manager.reset();
  // Proves that the reset released the last owner; with another one alive, the checks below would
  // say nothing about a destroyed manager.
  ASSERT_TRUE(weak.expired());
  const int before = *probes;
  center.post(AccessCacher::kDidBecomeActiveNotification);
  EXPECT_EQ(*probes, before);
  processEventsFor(20);
  EXPECT_EQ(script->rescans, 0);
}

// AccessType compares by value, which lets separately made ones find the same map entry. Raw
// values 3 and -1 lie just outside the folder range and give no type instead of a wrong one.
TEST(ScanningAccessBookkeeping, AccessTypesAsKeys) {
  EXPECT_EQ(AccessType::fullDisk(), AccessType::fullDisk());
  EXPECT_NE(kDocuments, kDesktop);
  EXPECT_NE(kDocuments, kFullDisk);
  const std::array<AccessType, 4> expected{kDocuments, kDesktop, kDownloads, kFullDisk};
  EXPECT_EQ(AccessType::allTypes(), expected);
  EXPECT_EQ(OptionallyAccessibleFolder::typeFromRawValue(2), Folder::downloads);
  EXPECT_EQ(OptionallyAccessibleFolder::typeFromRawValue(3), std::nullopt);
  EXPECT_EQ(OptionallyAccessibleFolder::typeFromRawValue(-1), std::nullopt);
}
