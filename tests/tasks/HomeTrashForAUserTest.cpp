// trevant-trash run as root for a user: the user's home Trash, named by the
// user's side, is reached and made with the user's own rights, so that no
// link of theirs and no folder named there makes root create, open for
// writing or give away anything outside the user's own folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StandInRun.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "files/FileIdentity.h"

namespace {

using namespace TrashFixture;

// Another local user with folders of their own (a home, a data folder): a
// scratch uid no account and no other test shares.
constexpr uid_t kHomeNeighbour = 64998;

// What a folder tree holds: each entry's owner and object, by path.
struct EntryState {
  uid_t uid;
  gid_t gid;
  FileIdentity identity;
  friend bool operator==(const EntryState&, const EntryState&) = default;
};
using TreeState = std::map<QByteArray, EntryState>;

TreeState stateBelow(const QByteArray& root) {
  TreeState state;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root.toStdString(), error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const QByteArray path = QByteArray::fromStdString(it->path().string());
    struct stat entry {};
    if (::lstat(path.constData(), &entry) == 0) state[path] = {entry.st_uid, entry.st_gid, FileIdentity::of(entry)};
  }
  return state;
}

class HomeTrashForAUser : public testing::Test {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "trevant-trash acts as root for another user";
    ASSERT_EQ(::chmod(base().constData(), 0755), 0);
  }
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }

  TempDir folder_;
};

// Each row plants something on the way to the Trash the user's side names
// (links of the user's, a data folder of root's or another user's) and
// runs the program as root for nobody on a file of nobody's in a folder of
// root's in nobody's home, which nobody could not trash. Either the file
// reaches nobody's real Trash or it is refused with the folder concerned;
// either way nothing is made outside nobody's own folders, nothing that was
// not nobody's becomes theirs, and what was is left as it was.
TEST_F(HomeTrashForAUser, NothingIsMadeOrGivenAwayOutsideTheUsersOwnFolders) {
  struct Case {
    const char* what;
    // Plants in the place; answers the home Trash the user's side names,
    // relative to the place.
    std::function<QByteArray(const QByteArray& place)> plant;
    // Relative to the place: where the file ends (trashed), or the folder
    // the refusal names.
    const char* trashedAs;
    const char* concerned;
    const char* reason;
  };
  const auto asNobody = [](const QByteArray& path) { chownTree(path, kNobody, kNogroup); };
  const auto nobodysLink = [](const QByteArray& target, const QByteArray& at) {
    makeLink(target, at);
    ASSERT_EQ(::lchown(at.constData(), kNobody, kNogroup), 0);
  };
  // nobody's ~/.local/share/Trash with its files/ and info/, but for the
  // one named `linked`, a link of nobody's to the folder of root's instead
  // (with nothing made below it).
  const auto linkOnTheWay = [&](const QByteArray& linked) {
    return [&, linked](const QByteArray& place) -> QByteArray {
      const QByteArray trash = place + "/home/.local/share/Trash";
      QByteArray link;
      makeFolder(place + "/home/.local");
      for (const QByteArray& folder : {place + "/home/.local/share", trash, trash + "/files", trash + "/info"}) {
        if (!link.isEmpty() && folder.startsWith(link + '/')) continue;
        if (folder.endsWith('/' + linked)) {
          link = folder;
          nobodysLink(place + "/system", folder);
        } else {
          makeFolder(folder);
        }
      }
      asNobody(place + "/home/.local");
      return "home/.local/share/Trash";
    };
  };
  const char* const kDenied = "Permission denied";
  const char* const kLink = "Too many levels of symbolic links";
  const Case cases[] = {
      {"nothing there yet", [](const QByteArray&) -> QByteArray { return "home/.local/share/Trash"; },
       "home/.local/share/Trash/files/item", nullptr, nullptr},
      {"a home that is itself a link",
       [](const QByteArray& place) -> QByteArray {
         makeLink(place + "/home", place + "/home-link");
         return "home-link/.local/share/Trash";
       },
       "home/.local/share/Trash/files/item", nullptr, nullptr},
      {"~/.local a link to the other user's .local",
       [&](const QByteArray& place) -> QByteArray {
         nobodysLink(place + "/other/.local", place + "/home/.local");
         return "home/.local/share/Trash";
       },
       nullptr, "home/.local/share", kDenied},
      {"~/.local/share a link to a folder of root's", linkOnTheWay("share"), nullptr, "home/.local/share/Trash",
       kDenied},
      {"Trash a link", linkOnTheWay("Trash"), nullptr, "home/.local/share/Trash", kLink},
      {"files a link", linkOnTheWay("files"), nullptr, "home/.local/share/Trash/files", kLink},
      {"info a link", linkOnTheWay("info"), nullptr, "home/.local/share/Trash/info", kLink},
      {"the data folder one of root's", [](const QByteArray&) -> QByteArray { return "system/data/Trash"; }, nullptr,
       "system/data", kDenied},
      {"the data folder one of the other user's", [](const QByteArray&) -> QByteArray { return "other/data/Trash"; },
       nullptr, "other/data/Trash", kDenied},
  };
  int index = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // The place: nobody's home with the file in a folder of root's, a
    // folder of root's standing in for /etc, the other user's home.
    const QByteArray place = base() + "/place" + QByteArray::number(++index);
    makeFolder(place);
    makeFolder(place + "/home");
    makeFolder(place + "/home/locked");
    writeFile(place + "/home/locked/item", "nobody's");
    asNobody(place + "/home");
    chownTree(place + "/home/locked", 0, 0);
    asNobody(place + "/home/locked/item");
    makeFolder(place + "/system");
    writeFile(place + "/system/settings", "root's");
    makeFolder(place + "/other");
    makeFolder(place + "/other/.local");
    makeFolder(place + "/other/data");
    chownTree(place + "/other", kHomeNeighbour, kHomeNeighbour);
    const QByteArray homeTrash = place + '/' + each.plant(place);
    const QByteArray item = place + "/home/locked/item";
    const FileIdentity identity = FileIdentity::of(item).value();
    const TreeState before = stateBelow(place);

    const StandInRun run = runStandIn("trevant-trash",
                                      {"--uid", "65534", "--gid", "65534", "--home-trash", homeTrash, "--expect",
                                       identity.text(), "--", item},
                                      QString::fromUtf8(base()));

    if (each.trashedAs) {
      EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
      EXPECT_EQ(run.standardOutput, "trashed\t" + item + '\t' + homeTrash + "/files/item\n");
      EXPECT_EQ(FileIdentity::of(place + '/' + each.trashedAs), identity);
      EXPECT_EQ(ownerOf(place + '/' + each.trashedAs), (Owner{kNobody, kNogroup}));
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.standardError.constData();
      EXPECT_EQ(run.standardOutput, "refused\t" + item + '\t' + QByteArray(each.reason) + " (" + place + '/' + each.concerned + ")\n");
      EXPECT_EQ(FileIdentity::of(item), identity);
    }
    const TreeState after = stateBelow(place);
    for (const auto& [path, state] : after) {
      const auto old = before.find(path);
      if (old != before.end() && old->second == state) continue;
      SCOPED_TRACE(path.constData());
      // New, or changed: only nobody's own, in nobody's real home, and
      // only the item itself among what was there before.
      EXPECT_TRUE(path.startsWith(place + "/home/")) << "made outside nobody's home";
      EXPECT_EQ((Owner{state.uid, state.gid}), (Owner{kNobody, kNogroup}));
      if (old != before.end() || state.identity == identity) {
        EXPECT_EQ(state.identity, identity) << "only the item changes hands";
      }
    }
    for (const auto& [path, state] : before) {
      if (!after.count(path)) {
        EXPECT_EQ(path, item) << "only the item leaves its place";
      }
    }
  }
}

}  // namespace
