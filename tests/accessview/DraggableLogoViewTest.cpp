/*
 * Checks what the two draggable logos, the app's and the window's, put into a drag and what they
 * do when it ends. The drag data depends on whether a desktop entry exists on disk, so a scoped
 * helper writes one and removes it. The end of a drag depends on whether a probe folder can be
 * listed, so ProbeFolders supplies full, empty and missing ones. Both logos run through the same
 * steps, and the tests spell out where they differ: the bundle, the drag image frame and the probe
 * each one asks.
 */
#include <gtest/gtest.h>

#include "ProbeFolders.h"
#include "accessview/ApplicationBundle.h"
#include "accessview/DraggableLogoView.h"
#include "accessview/ZVDraggableLogoView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <utility>

namespace {

// The helper that writes the entry and the checks that expect it both take the path from here, so
// they cannot drift apart.
QString installedEntryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
         QStringLiteral("/com.zelvane.trevant.desktop");
}

// Installs a desktop entry where ./run puts it, and removes it again.
class InstalledDesktopEntry {
 public:
  InstalledDesktopEntry() {
    // Opening a file for writing does not create its folder, which may not exist yet in a fresh
    // environment.
    QDir().mkpath(QFileInfo(installedEntryPath()).path());
    QFile file(installedEntryPath());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Trevant\n");
  }
  ~InstalledDesktopEntry() { QFile::remove(installedEntryPath()); }
};

TEST(LogoDragData, TheApplicationIsDraggedAsItsDesktopEntryWhenInstalledElseAsItsExecutable) {
  const QUrl executable = QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
  {
    // Made and asked before the entry exists; the views below come after it is written. This order
    // is what shows both answers, so the entry must not move above this block.
    DraggableLogoView uninstalled;
    EXPECT_EQ(uninstalled.pasteboardData()->urls(), QList<QUrl>{executable});
  }
  InstalledDesktopEntry entry;
  DraggableLogoView installed;
  ZVDraggableLogoView twin;
  // Both logos go through their common base, so the same expectations hold for each: a URL list as
  // the only format, and link as the only action a drop target is offered.
  for (LogoDragSourceView* view : std::initializer_list<LogoDragSourceView*>{&installed, &twin}) {
    const std::unique_ptr<QMimeData> data = view->pasteboardData();
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/uri-list")});
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(installedEntryPath())});
    EXPECT_EQ(view->sourceOperationMask(), Qt::DropActions(Qt::LinkAction));
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
  }
}

TEST(LogoDragData, OnlyTheWindowsLogoFollowsAReplacedBundle) {
  DraggableLogoView fixed;
  ZVDraggableLogoView replaceable;
  // The space in the path also covers a file URL that needs escaping.
  const QUrl other = QUrl::fromLocalFile(QStringLiteral("/opt/other app/other.desktop"));
  replaceable.setBundle(ApplicationBundle(other, {}));
  EXPECT_EQ(replaceable.pasteboardData()->urls(), QList<QUrl>{other});
  EXPECT_EQ(fixed.pasteboardData()->urls(), QList<QUrl>{ApplicationBundle::mainBundleURL()});
  EXPECT_EQ(fixed.bundleUrl(), ApplicationBundle::mainBundleURL());
}

TEST(LogoDragData, TheAppsDragImageIsOffsetByTheViewsPlaceTheWindowsCoversTheView) {
  QWidget parent;
  // Both views sit on the stack below their parent, so they are destroyed first and detach
  // themselves; the other way round the parent would try to delete them.
  DraggableLogoView offset(&parent);
  ZVDraggableLogoView exact(&parent);
  offset.setGeometry(30, 40, 96, 96);
  exact.setGeometry(30, 40, 96, 96);
  EXPECT_EQ(offset.dragImageFrame(), QRect(30, 40, 96, 96));
  EXPECT_EQ(exact.dragImageFrame(), QRect(0, 0, 96, 96));
}

// Ends a drag of each logo, each with a listener of its own, and answers
// how often the app's and the window's listener were told.
std::pair<int, int> endDragOfBothLogos() {
  DraggableLogoView app;
  ZVDraggableLogoView window;
  CountingLogoListener appListener;
  CountingLogoListener windowListener;
  app.setListener(&appListener);
  window.setListener(&windowListener);
  app.draggingSessionEnded();
  window.draggingSessionEnded();
  return {appListener.calls, windowListener.calls};
}

// A drag ends dropped, refused or cancelled alike: the end probes, and the
// listener hears only of a granted access.
TEST(LogoDragEnd, TheListenerIsToldOnlyWhenTheProbeFolderLists) {
  struct Case {
    ProbeFolders::State state;
    int calls;
  };
  // Only a folder that lists with something in it counts as access. An empty one gives 0 calls,
  // just like a missing one.
  const Case cases[] = {{ProbeFolders::State::full, 1}, {ProbeFolders::State::empty, 0}, {ProbeFolders::State::missing, 0}};
  ProbeFolders folders;
  for (const Case& each : cases) {
    folders.setBoth(each.state);
    EXPECT_EQ(endDragOfBothLogos(), std::make_pair(each.calls, each.calls)) << folders.path(each.state).constData();
  }
}

TEST(LogoDragEnd, EachLogoAsksItsOwnProbeAndAnEndWithoutListenerIsHarmless) {
  ProbeFolders folders;
  // The two probes get opposite answers on purpose. If both logos asked the same one, the two
  // counts would be equal instead of 0 and 1.
  SecurityAndPrivacyAccessManager::setFullDiskProbePath(folders.path(ProbeFolders::State::empty));
  ZVFullDiskAccessManager::setProbePath(folders.path(ProbeFolders::State::full));
  EXPECT_EQ(endDragOfBothLogos(), std::make_pair(0, 1));

  // The window's probe still points at the full folder, so this end does reach the point where a
  // listener would be told.
  ZVDraggableLogoView unheard;
  unheard.draggingSessionEnded();
}

TEST(ZVFullDiskAccessManager, SystemsWithoutThePermissionCountAsGrantedWithoutProbing) {
  ProbeFolders folders;
  ZVFullDiskAccessManager::setProbePath(folders.path(ProbeFolders::State::missing));
  // The folder is missing, so a probe would answer no; the yes for 10.13.6 can only come from the
  // version. From 10.14 on the probe decides, and the call without a version behaves the same way
  // here.
  EXPECT_TRUE(ZVFullDiskAccessManager::fullAccessGranted(MacOSVersion(QStringLiteral("10.13.6"))));
  EXPECT_FALSE(ZVFullDiskAccessManager::fullAccessGranted(MacOSVersion(QStringLiteral("10.14"))));
  EXPECT_FALSE(ZVFullDiskAccessManager::fullAccessGranted());
  EXPECT_EQ(ZVFullDiskAccessManager::fullDiskAccessUrl(),
            QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles")));
}

}  // namespace
