#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "InodeFlags.h"
#include "ScannedBelow.h"
#include "ScratchMount.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "trash/FreedesktopTrash.h"

namespace {

QByteArray bytes(const std::string& text) { return QByteArray::fromStdString(text); }

bool entryExists(const QByteArray& path) {
  struct stat entry {};
  return ::lstat(path.constData(), &entry) == 0;
}

// File contents by raw path (QFile would decode a non-UTF-8 name).
QByteArray readAll(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<unreadable>";
  QByteArray text;
  char buffer[4096];
  ssize_t count;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, count);
  ::close(fd);
  return text;
}

void writeText(const QByteArray& path, const QByteArray& text) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  EXPECT_EQ(::write(fd, text.constData(), text.size()), text.size());
  ::close(fd);
}

// The raw names in a folder, without "." and "..".
std::set<QByteArray> namesIn(const QByteArray& folder) {
  std::set<QByteArray> names;
  DIR* listing = ::opendir(folder.constData());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(listing);
  return names;
}

// The Path= and DeletionDate= values of an info file, Path= decoded.
struct TrashInfo {
  QByteArray path;
  QByteArray date;
  QByteArray text;
};

TrashInfo readInfo(const QByteArray& file) {
  TrashInfo info;
  info.text = readAll(file);
  for (const QByteArray& line : info.text.split('\n')) {
    if (line.startsWith("Path=")) info.path = QByteArray::fromPercentEncoding(line.mid(5));
    if (line.startsWith("DeletionDate=")) info.date = line.mid(13);
  }
  return info;
}

// A private home trash under a private XDG_DATA_HOME in a temporary folder.
class FreedesktopTrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", bytes(work.file("data")));
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome_); }

  QByteArray path(const std::string& relative) const { return bytes(work.file(relative)); }
  QByteArray homeTrash() const { return path("data/Trash"); }
  // A home folder of nobody's, whose Trash root fills for them; the work
  // folder is opened to other users.
  bool makeNobodysHome() {
    work.makeDir("home");
    return ::chmod(work.path().c_str(), 0755) == 0 && ::chown(work.file("home").c_str(), 65534, 65534) == 0;
  }

  TempDir work;

 private:
  QByteArray savedDataHome_;
};

TEST_F(FreedesktopTrashTest, MovesEachKindOfItemWithItsInfoFile) {
  struct Case {
    QByteArray name;
    std::function<void(const QByteArray&)> make;
    std::function<bool(const QByteArray&)> arrived;
  };
  const auto makeFile = [](const QByteArray& at) { writeText(at, "contents"); };
  const auto isFile = [](const QByteArray& at) { return readAll(at) == "contents"; };
  const Case cases[] = {
      {"report.pdf", makeFile, isFile},
      {"line\nbreak", makeFile, isFile},
      {"-rf", makeFile, isFile},
      {"caf\xe9 \xff\xfe 100%", makeFile, isFile},
      {"folder",
       [](const QByteArray& at) {
         ::mkdir(at.constData(), 0755);
         writeText(at + "/inside", "contents");
       },
       [](const QByteArray& at) { return readAll(at + "/inside") == "contents"; }},
      // a dangling link goes as the link itself
      {"dangling",
       [](const QByteArray& at) { ASSERT_EQ(::symlink("../nowhere", at.constData()), 0); },
       [](const QByteArray& at) {
         char target[64] = {};
         return ::readlink(at.constData(), target, sizeof target - 1) > 0 && QByteArray(target) == "../nowhere";
       }},
  };
  work.makeDir("items");
  FreedesktopTrash trash;
  ASSERT_EQ(trash.homeTrash(), homeTrash());
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name.toPercentEncoding().constData());
    const QByteArray original = path("items/") + item.name;
    item.make(original);
    const time_t before = ::time(nullptr) - 1;
    const FileOperationOutcome outcome = trash.trashItem(original);
    const time_t after = ::time(nullptr) + 1;

    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
    EXPECT_EQ(outcome.path, homeTrash() + "/files/" + item.name);
    EXPECT_FALSE(entryExists(original));
    EXPECT_TRUE(item.arrived(outcome.path));
    const QByteArray infoFile = homeTrash() + "/info/" + item.name + ".trashinfo";
    const TrashInfo info = readInfo(infoFile);
    EXPECT_EQ(info.path, original);
    EXPECT_TRUE(info.text.startsWith("[Trash Info]\nPath=/")) << info.text.constData();
    EXPECT_FALSE(info.text.mid(5).contains("\n\n")) << "an escaped path stays on one line";
    // Read back as the writer wrote it, in the C library's local time, so
    // that no other idea of the local zone can disagree.
    struct tm local {};
    ASSERT_NE(::strptime(info.date.constData(), "%Y-%m-%dT%H:%M:%S", &local), nullptr) << info.date.constData();
    local.tm_isdst = -1;
    const time_t deleted = ::mktime(&local);
    EXPECT_EQ(info.date.size(), 19) << info.date.constData();
    EXPECT_TRUE(deleted >= before && deleted <= after)
        << info.date.constData() << " not within " << before << ".." << after << " (read as " << deleted << ")";
    EXPECT_EQ(TreeListing::permissionBits(infoFile.toStdString()), 0600u);
  }
  for (const QByteArray& folder : {homeTrash(), homeTrash() + "/files", homeTrash() + "/info"}) {
    EXPECT_EQ(TreeListing::permissionBits(folder.toStdString()), 0700u) << folder.constData();
  }
  EXPECT_EQ(trash.trashFolderFor(path("data"), false), homeTrash());
}

TEST_F(FreedesktopTrashTest, NumbersATakenNameWithoutSplittingFolders) {
  struct Case {
    const char* name;
    bool folder;
    std::vector<const char*> taken;  // names trashed before, from elsewhere
    QByteArray expected;
  };
  const Case cases[] = {
      {"report.pdf", false, {"report.pdf"}, "report 1.pdf"},
      {"report.pdf", false, {"report.pdf", "report.pdf"}, "report 2.pdf"},
      {"Data.old", true, {"Data.old"}, "Data.old 1"},
      {"notes", false, {"notes"}, "notes 1"},
      {"a.tar.gz", false, {"a.tar.gz"}, "a.tar 1.gz"},
      {"fresh.txt", false, {"other.txt"}, "fresh.txt"},
      // A dot-file stays hidden: its only dot opens the name, no extension.
      {".hidden", false, {".hidden"}, ".hidden 1"},
      {".hidden", false, {".hidden", ".hidden"}, ".hidden 2"},
      {".config.bak", false, {".config.bak"}, ".config 1.bak"},
  };
  int place = 0;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // a trash of its own for each case
    const QByteArray home = path("trash" + std::to_string(place));
    FreedesktopTrash trash(home, getuid(), getgid());
    const auto make = [&](const char* name, bool folder) {
      // every item comes from a folder whose name has a dot
      const std::string parent = "v1." + std::to_string(place++);
      work.makeDir(parent);
      const QByteArray at = path(parent + "/" + name);
      if (folder) {
        EXPECT_EQ(::mkdir(at.constData(), 0755), 0);
      } else {
        writeText(at, "x");
      }
      return at;
    };
    for (const char* name : item.taken) ASSERT_TRUE(trash.trashItem(make(name, item.folder)).succeeded());
    const QByteArray original = make(item.name, item.folder);
    const FileOperationOutcome outcome = trash.trashItem(original);
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
    EXPECT_EQ(outcome.path, home + "/files/" + item.expected);
    EXPECT_EQ(readInfo(home + "/info/" + item.expected + ".trashinfo").path, original);
  }
}

TEST_F(FreedesktopTrashTest, ANameTakenInOnlyOneHalfOfTheTrashIsSkipped) {
  FreedesktopTrash trash;
  ASSERT_EQ(trash.trashFolderFor(bytes(work.path()), true), homeTrash());
  // left over by other programs: an entry without info, an info without entry
  writeText(homeTrash() + "/files/orphan", "old");
  writeText(homeTrash() + "/info/lonely.trashinfo", "[Trash Info]\n");
  work.writeFile("orphan");
  work.writeFile("lonely");

  EXPECT_EQ(trash.trashItem(path("orphan")).path, homeTrash() + "/files/orphan 1");
  EXPECT_EQ(trash.trashItem(path("lonely")).path, homeTrash() + "/files/lonely 1");
  EXPECT_EQ(readAll(homeTrash() + "/files/orphan"), "old");
  EXPECT_EQ(namesIn(homeTrash() + "/info"),
            (std::set<QByteArray>{"lonely.trashinfo", "lonely 1.trashinfo", "orphan 1.trashinfo"}));
}

TEST_F(FreedesktopTrashTest, SameNamedFilesFromFourThreadsAllArrive) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 25;
  for (int index = 0; index < kThreads * kPerThread; ++index) {
    work.makeDir("f" + std::to_string(index));
    work.writeFile("f" + std::to_string(index) + "/same.txt");
  }
  FreedesktopTrash trash;
  std::vector<std::vector<FileOperationOutcome>> outcomes(kThreads);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int index = thread * kPerThread; index < (thread + 1) * kPerThread; ++index) {
        outcomes[thread].push_back(trash.trashItem(path("f" + std::to_string(index) + "/same.txt")));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<QByteArray> originals;
  for (const auto& list : outcomes) {
    for (const FileOperationOutcome& outcome : list) {
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
      const QByteArray name = outcome.path.mid(outcome.path.lastIndexOf('/') + 1);
      originals.insert(readInfo(homeTrash() + "/info/" + name + ".trashinfo").path);
    }
  }
  EXPECT_EQ(namesIn(homeTrash() + "/files").size(), size_t(kThreads * kPerThread));
  EXPECT_EQ(namesIn(homeTrash() + "/info").size(), size_t(kThreads * kPerThread));
  EXPECT_EQ(originals.size(), size_t(kThreads * kPerThread)) << "every info file names its own item";
}

TEST_F(FreedesktopTrashTest, RefusesATrashFolderThatIsALinkOrAnothersAndLeavesTheItem) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> plant;
    int errnum;
    bool needsRoot;
  };
  const Case cases[] = {
      {"the trash a link",
       [](const TempDir& work) {
         work.makeDir("elsewhere");
         work.makeDir("data");
         ::symlink(work.file("elsewhere").c_str(), work.file("data/Trash").c_str());
       },
       ELOOP, false},
      {"files/ a link",
       [](const TempDir& work) {
         work.makeDir("elsewhere");
         work.makeDir("data/Trash/info");
         ::symlink(work.file("elsewhere").c_str(), work.file("data/Trash/files").c_str());
       },
       ELOOP, false},
      {"info/ not the owner's",
       [](const TempDir& work) {
         work.makeDir("data/Trash/info");
         ASSERT_EQ(::chown(work.file("data/Trash/info").c_str(), 65534, 65534), 0);
       },
       EACCES, true},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    if (item.needsRoot && getuid() != 0) continue;
    TempDir place;
    qputenv("XDG_DATA_HOME", bytes(place.file("data")));
    item.plant(place);
    place.writeFile("keep.txt", 3);
    FreedesktopTrash trash;
    const FileOperationOutcome outcome = trash.trashItem(bytes(place.file("keep.txt")));
    EXPECT_EQ(outcome.errnum, item.errnum) << strerror(outcome.errnum);
    EXPECT_TRUE(entryExists(bytes(place.file("keep.txt"))));
    EXPECT_EQ(trash.trashFolderFor(bytes(place.file("keep.txt")), true), std::nullopt);
    EXPECT_TRUE(namesIn(bytes(place.file("elsewhere"))).empty()) << "nothing went through the link";
  }
}

TEST_F(FreedesktopTrashTest, AnImmutableFileIsRefusedEvenForRootAndLeavesNoInfo) {
  work.writeFile("locked.txt", 5);
  const QByteArray locked = path("locked.txt");
  const InodeFlags lock(locked.toStdString(), FS_IMMUTABLE_FL);
  if (!lock.set()) GTEST_SKIP() << "no immutable flag here";
  FreedesktopTrash trash;
  const FileOperationOutcome outcome = trash.trashItem(locked);

  EXPECT_EQ(outcome.errnum, EPERM) << strerror(outcome.errnum);
  EXPECT_EQ(outcome.path, locked);
  EXPECT_TRUE(entryExists(locked));
  EXPECT_TRUE(namesIn(homeTrash() + "/info").empty());
  EXPECT_TRUE(namesIn(homeTrash() + "/files").empty());
}

TEST_F(FreedesktopTrashTest, AnotherUsersFileInAStickyFolderIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to own the file and drop to nobody";
  ASSERT_EQ(::chmod(work.path().c_str(), 0755), 0);
  work.makeDir("shared");
  ASSERT_EQ(::chmod(work.file("shared").c_str(), 01777), 0);
  work.writeFile("shared/roots.txt", 4);
  work.makeDir("nobody");
  ASSERT_EQ(::chown(work.file("nobody").c_str(), 65534, 65534), 0);
  const QByteArray nobodyTrash = path("nobody/Trash");
  const QByteArray item = path("shared/roots.txt");

  const std::string answer = runUnprivileged([&] {
    FreedesktopTrash trash(nobodyTrash, getuid(), getgid());
    const FileOperationOutcome outcome = trash.trashItem(item);
    return std::to_string(outcome.errnum) + " info=" + std::to_string(namesIn(nobodyTrash + "/info").size());
  });
  EXPECT_EQ(answer, std::to_string(EPERM) + " info=0");
  EXPECT_TRUE(entryExists(item));
}

// Opening the item's folder asks no more than the move does: a folder its
// user may search and write, but not read, gives up its entries.
TEST_F(FreedesktopTrashTest, AFolderThatCannotBeReadStillGivesUpItsEntries) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  ASSERT_EQ(::chmod(work.path().c_str(), 0755), 0);
  work.writeFile("nobody/dropbox/item", 2);
  ASSERT_EQ(::chown(work.file("nobody").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(work.file("nobody/dropbox").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(work.file("nobody/dropbox/item").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(work.file("nobody/dropbox").c_str(), 0300), 0);
  const QByteArray nobodyTrash = path("nobody/Trash");
  const QByteArray item = path("nobody/dropbox/item");

  const std::string answer = runUnprivileged([&] {
    const FileOperationOutcome outcome = FreedesktopTrash(nobodyTrash, getuid(), getgid()).trashItem(item);
    return outcome.succeeded() ? outcome.path.toStdString() : std::string(strerror(outcome.errnum));
  });
  EXPECT_EQ(answer, (nobodyTrash + "/files/item").toStdString());
  EXPECT_FALSE(entryExists(item));
}

TEST_F(FreedesktopTrashTest, FoldersAndInfoFilesMadeForAnotherOwnerAreTheirs) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to give files away";
  ASSERT_TRUE(makeNobodysHome());
  work.writeFile("theirs.txt");
  FreedesktopTrash trash(path("home/.local/share/Trash"), 65534, 65534);
  const FileOperationOutcome outcome = trash.trashItem(path("theirs.txt"));
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
  for (const char* made : {"home/.local", "home/.local/share/Trash", "home/.local/share/Trash/files",
                           "home/.local/share/Trash/info/theirs.txt.trashinfo"}) {
    struct stat entry {};
    ASSERT_EQ(::lstat(work.file(made).c_str(), &entry), 0) << made;
    EXPECT_EQ(entry.st_uid, 65534u) << made;
    EXPECT_EQ(entry.st_gid, 65534u) << made;
  }
}

TEST_F(FreedesktopTrashTest, AnItemOnAnotherFileSystemGoesToThatTopFoldersTrash) {
  const ScratchMount drive(work.path(), "4m");
  if (!drive.mounted()) GTEST_SKIP() << drive.why();
  const QByteArray top = QByteArray::fromStdString(drive.path());
  const QByteArray folder = top + "/folder";
  const QByteArray name = "item on tmpfs";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  writeText(folder + "/" + name, "on tmpfs");
  const QByteArray topTrash = top + "/.Trash-" + QByteArray::number(getuid());

  FreedesktopTrash trash;
  const FileOperationOutcome outcome = trash.trashItem(folder + "/" + name);
  const TrashInfo info = readInfo(topTrash + "/info/" + name + ".trashinfo");
  const std::optional<QByteArray> answered = trash.trashFolderFor(folder, false);

  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
  EXPECT_EQ(outcome.path, topTrash + "/files/" + name);
  EXPECT_EQ(info.path, "folder/" + name) << "relative to the top folder";
  EXPECT_EQ(TreeListing::permissionBits(topTrash.toStdString()), 0700u);
  EXPECT_EQ(answered, topTrash);
  EXPECT_FALSE(entryExists(homeTrash())) << "nothing goes through the home trash";
}

// With an expected identity, only that object is moved: one put at its
// path since, or reached through a folder swapped for a link, stays.
TEST_F(FreedesktopTrashTest, MovesOnlyTheExpectedObject) {
  work.writeFile("shared/mdir/shadow", 3);
  work.writeFile("victim/shadow", 5);
  work.writeFile("items/replaced", 1);
  const FileIdentity chosen = FileIdentity::of(path("shared/mdir/shadow")).value();
  const FileIdentity replacedOne = FileIdentity::of(path("items/replaced")).value();
  ASSERT_EQ(::rename(work.file("shared/mdir").c_str(), work.file("shared/mdir.old").c_str()), 0);
  ASSERT_EQ(::symlink(work.file("victim").c_str(), work.file("shared/mdir").c_str()), 0);
  // Kept aside, so that its inode number is not given to the newcomer.
  ASSERT_EQ(::rename(work.file("items/replaced").c_str(), work.file("replaced.old").c_str()), 0);
  work.writeFile("items/replaced", 2);

  FreedesktopTrash trash;
  const FileOperationOutcome swapped = trash.trashItem(path("shared/mdir/shadow"), chosen);
  EXPECT_EQ(swapped.errnum, ESTALE) << strerror(swapped.errnum);
  EXPECT_EQ(swapped.path, path("shared/mdir/shadow"));
  EXPECT_EQ(readAll(path("victim/shadow")), "xxxxx");
  const FileOperationOutcome replaced = trash.trashItem(path("items/replaced"), replacedOne);
  EXPECT_EQ(replaced.errnum, ESTALE) << strerror(replaced.errnum);
  EXPECT_TRUE(entryExists(path("items/replaced")));
  EXPECT_EQ(trash.trashItem(path("items/missing"), replacedOne).errnum, ESTALE);
  EXPECT_TRUE(namesIn(homeTrash() + "/info").empty()) << "a refusal leaves no info file";
  EXPECT_TRUE(namesIn(homeTrash() + "/files").empty());

  const FileOperationOutcome moved = trash.trashItem(path("shared/mdir.old/shadow"), chosen);
  ASSERT_TRUE(moved.succeeded()) << strerror(moved.errnum);
  EXPECT_EQ(moved.path, homeTrash() + "/files/shadow");
  EXPECT_EQ(FileIdentity::of(moved.path), chosen);
  EXPECT_EQ(readInfo(homeTrash() + "/info/shadow.trashinfo").path, path("shared/mdir.old/shadow"));
}

struct Ownership {
  uid_t uid;
  gid_t gid;
  mode_t mode;
};
Ownership ownershipOf(const QByteArray& path) {
  struct stat entry {};
  if (::lstat(path.constData(), &entry) != 0) return {uid_t(-1), gid_t(-1), 0};
  return {entry.st_uid, entry.st_gid, entry.st_mode & 07777};
}

// What root moves into another user's trash becomes that user's, so that
// the user can empty the trash; what is also reachable elsewhere (a file
// with another hard link) and device nodes stay root's.
TEST_F(FreedesktopTrashTest, WhatRootMovesIntoAnotherUsersTrashBecomesTheirs) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to trash root's files for another user";
  ASSERT_TRUE(makeNobodysHome());
  work.writeFile("roots/nested/deeper/file", 4);
  work.writeFile("roots/setuid", 4);
  ASSERT_EQ(::chmod(work.file("roots/setuid").c_str(), 04755), 0);
  work.writeFile("system-file", 4);
  ASSERT_EQ(::link(work.file("system-file").c_str(), work.file("roots/nested/hard").c_str()), 0);
  ASSERT_EQ(::symlink(work.file("system-file").c_str(), work.file("roots/nested/link").c_str()), 0);
  ASSERT_EQ(::chmod(work.file("roots/nested").c_str(), 0700), 0);
  const bool device = ::mknod(work.file("roots/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

  FreedesktopTrash trash(path("home/Trash"), 65534, 65534);
  const FileOperationOutcome outcome = trash.trashItem(path("roots"), std::nullopt, ScannedBelow::scanOf(path("roots")));
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
  const QByteArray moved = path("home/Trash/files/roots");
  ASSERT_EQ(outcome.path, moved);
  for (const char* given : {"", "/nested", "/nested/deeper", "/nested/deeper/file", "/nested/link", "/setuid"}) {
    SCOPED_TRACE(given);
    const Ownership ownership = ownershipOf(moved + given);
    EXPECT_EQ(ownership.uid, 65534u);
    EXPECT_EQ(ownership.gid, 65534u);
  }
  EXPECT_EQ(ownershipOf(moved + "/setuid").mode & (S_ISUID | S_ISGID), 0u) << "chown drops the set-id bits";
  EXPECT_EQ(ownershipOf(moved + "/nested/hard").uid, 0u) << "a file with another link stays root's";
  EXPECT_EQ(ownershipOf(path("system-file")).uid, 0u);
  EXPECT_EQ(ownershipOf(path("system-file")).gid, 0u);
  if (device) {
    EXPECT_EQ(ownershipOf(moved + "/null").uid, 0u) << "a device node stays root's";
  }

  // The owner empties the trash.
  const std::string emptied = runUnprivileged([&] {
    std::error_code error;
    std::filesystem::remove_all(moved.toStdString(), error);
    return error ? error.message() : std::string("emptied");
  });
  EXPECT_EQ(emptied, "emptied");
  EXPECT_FALSE(entryExists(moved));
  EXPECT_TRUE(entryExists(path("system-file")));
}

// Runs `work` in a child process with a mount namespace of its own, so a
// test can mount file systems that nobody else sees and that go away with
// the child. Answers what `work` answered, or "skip" when the namespace
// cannot be had (not root, or no permission to unshare).
std::string inPrivateMounts(const std::function<std::string()>& work) {
  int ends[2];
  if (::pipe(ends) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string answer = "skip";
    if (::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
      answer = work();
    }
    const ssize_t written = ::write(ends[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  ::close(ends[1]);
  std::string answer;
  char buffer[512];
  ssize_t count;
  while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(count));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + answer;
  return answer;
}

bool mountTmpfs(const std::string& at) {
  ::mkdir(at.c_str(), 0755);
  return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=4m") == 0;
}

// What became of one trashed item, as one line a child can hand back.
std::string fate(const FileOperationOutcome& outcome, const QByteArray& item) {
  return (outcome.succeeded() ? "to " + outcome.path.toStdString() : "errno " + std::to_string(outcome.errnum)) +
         (entryExists(item) ? ", still there" : "");
}

// The fate of `item` trashed by root for nobody, whose home trash is
// `homeTrash`, as the object it is now.
std::string fateTrashedForNobody(const QByteArray& homeTrash, const QByteArray& item) {
  return fate(FreedesktopTrash(homeTrash, 65534, 65534).trashItem(item, FileIdentity::of(item)), item);
}

TEST_F(FreedesktopTrashTest, ChoosesTheTopFoldersTrashAndRefusesCrossingMounts) {
  const std::string uid = std::to_string(getuid());
  struct Case {
    const char* what;
    std::function<QByteArray(const TempDir&)> prepare;  // answers the item
    std::string expected;  // relative to the work folder
  };
  const Case cases[] = {
      {"a mount without a trash gets .Trash-$uid",
       [](const TempDir& work) {
         mountTmpfs(work.file("disk"));
         work.writeFile("disk/sub/a.txt");
         return bytes(work.file("disk/sub/a.txt"));
       },
       "to WORK/disk/.Trash-" + uid + "/files/a.txt"},
      {"a sticky .Trash gets a folder per user",
       [](const TempDir& work) {
         mountTmpfs(work.file("disk"));
         work.makeDir("disk/.Trash");
         ::chmod(work.file("disk/.Trash").c_str(), 01777);
         work.writeFile("disk/b.txt");
         return bytes(work.file("disk/b.txt"));
       },
       "to WORK/disk/.Trash/" + uid + "/files/b.txt"},
      {"a .Trash that is not sticky is passed over",
       [](const TempDir& work) {
         mountTmpfs(work.file("disk"));
         work.makeDir("disk/.Trash");
         ::chmod(work.file("disk/.Trash").c_str(), 0777);
         work.writeFile("disk/c.txt");
         return bytes(work.file("disk/c.txt"));
       },
       "to WORK/disk/.Trash-" + uid + "/files/c.txt"},
      {"a planted link as .Trash-$uid is refused",
       [](const TempDir& work) {
         mountTmpfs(work.file("disk"));
         work.makeDir("disk/bait");
         ::symlink("bait", work.file("disk/.Trash-" + std::to_string(getuid())).c_str());
         work.writeFile("disk/d.txt");
         return bytes(work.file("disk/d.txt"));
       },
       "errno " + std::to_string(ELOOP) + ", still there"},
      {"a folder with a mount inside stays",
       [](const TempDir& work) {
         work.makeDir("outer/inner");
         mountTmpfs(work.file("outer/inner"));
         return bytes(work.file("outer"));
       },
       "errno " + std::to_string(EBUSY) + ", still there"},
      {"a mount point itself stays",
       [](const TempDir& work) {
         mountTmpfs(work.file("disk"));
         return bytes(work.file("disk"));
       },
       "errno " + std::to_string(EBUSY) + ", still there"},
      // a bind mount is the same device as the home trash, yet the rename
      // crosses mounts: it fails and nothing is copied
      {"a bind mount of the home trash's device is never copied across",
       [](const TempDir& work) {
         work.writeFile("source/e.txt");
         work.makeDir("bound");
         ::mount(work.file("source").c_str(), work.file("bound").c_str(), nullptr, MS_BIND, nullptr);
         return bytes(work.file("bound/e.txt"));
       },
       "errno " + std::to_string(EXDEV) + ", still there"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    TempDir place;
    const QByteArray home = bytes(place.file("data/Trash"));
    const std::string answer = inPrivateMounts([&] {
      const QByteArray path = item.prepare(place);
      FreedesktopTrash trash(home, getuid(), getgid());
      const FileOperationOutcome outcome = trash.trashItem(path);
      std::string line = fate(outcome, path);
      // no info file is ever left behind by a refusal
      if (!outcome.succeeded() && entryExists(home + "/info") && !namesIn(home + "/info").empty()) line += ", info left";
      if (entryExists(bytes(place.file("disk/bait"))) && !namesIn(bytes(place.file("disk/bait"))).empty()) {
        line += ", bait used";
      }
      return line;
    });
    if (answer == "skip") GTEST_SKIP() << "no private mount namespace here";
    std::string expected = item.expected;
    if (const size_t at = expected.find("WORK"); at != std::string::npos) expected.replace(at, 4, place.path());
    EXPECT_EQ(answer, expected);
  }
}

// Whether a call that has just returned looked at a name ".Trash" (by
// itself, or as the last name of a path).
bool looksAtDotTrash(const SyscallPause::Call& call) {
  int pathArgument = -1;
  if (call.number == SYS_openat || call.number == SYS_newfstatat || call.number == SYS_statx) pathArgument = 1;
#ifdef SYS_lstat
  if (call.number == SYS_lstat || call.number == SYS_stat) pathArgument = 0;
#endif
  if (pathArgument < 0) return false;
  const std::string path = call.text(call.arguments[static_cast<size_t>(pathArgument)]);
  return path == ".Trash" || (path.size() > 7 && path.compare(path.size() - 7, 7, "/.Trash") == 0);
}

// Exchanges two entries as `uid`, in a child that only makes system calls:
// whether it could.
bool exchangedAs(uid_t uid, const QByteArray& one, const QByteArray& other) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool done = ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 &&
                      ::setresuid(uid, uid, uid) == 0 &&
                      ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE) == 0;
    ::_exit(done ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// On a shared world-writable sticky mount, another user owns $topdir/.Trash
// and exchanges it with a link of theirs to a folder of root's right after
// root has looked at it: root judges .Trash on the descriptor it would use,
// takes no .Trash of another user's, and makes nothing where the link leads.
TEST_F(FreedesktopTrashTest, AnotherUsersDotTrashExchangedForALinkLeadsRootNowhere) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to mount and to trash for another user";
  constexpr uid_t kOtherUser = 64997;
  ASSERT_TRUE(makeNobodysHome());
  work.makeDir("victim");
  ASSERT_EQ(::chmod(work.file("victim").c_str(), 0700), 0);
  const QByteArray disk = path("disk");
  const QByteArray victim = path("victim");
  const std::string answer = inPrivateMounts([&]() -> std::string {
    if (!mountTmpfs(disk.toStdString()) || ::chmod(disk.constData(), 01777) != 0) return "skip";
    // The other user's sticky .Trash, and their link beside it.
    const bool planted = ::mkdir((disk + "/.Trash").constData(), 01777) == 0 &&
                         ::chmod((disk + "/.Trash").constData(), 01777) == 0 &&
                         ::chown((disk + "/.Trash").constData(), kOtherUser, kOtherUser) == 0 &&
                         ::symlink(victim.constData(), (disk + "/.Trash-bait").constData()) == 0 &&
                         ::lchown((disk + "/.Trash-bait").constData(), kOtherUser, kOtherUser) == 0;
    if (!planted) return std::string("cannot plant: ") + strerror(errno);
    const QByteArray item = disk + "/item";
    writeText(item, "root's");
    bool exchanged = false;
    const SyscallPause::Outcome run = SyscallPause::runWork(
        [&] { return fateTrashedForNobody(path("home/Trash"), item); },
        looksAtDotTrash, [&] { exchanged = exchangedAs(kOtherUser, disk + "/.Trash", disk + "/.Trash-bait"); });
    if (!run.failure.empty()) return "skip";
    std::string line = run.output;
    if (!run.paused || !exchanged) line += ", no exchange";
    if (!namesIn(victim).empty()) line += ", made where the link leads";
    return line;
  });
  if (answer == "skip") GTEST_SKIP() << "no private mount namespace or no tracing here";
  EXPECT_EQ(answer, "to " + path("disk/.Trash-65534/files/item").toStdString());
  EXPECT_TRUE(namesIn(victim).empty());
}

// A mounted volume's top folder belongs to another user, who may rename
// anything in it. Root trashes an item there for the user: the top
// folder's .Trash-$uid is made with the user's own rights, so root itself
// makes no folder there that she could exchange, right after it is made,
// for a folder of root's (which root would then have given to the user and
// filled with files/ and info/).
TEST_F(FreedesktopTrashTest, RootMakesNoTrashFolderInATopFolderOthersCanRenameIn) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to mount and to trash for another user";
  constexpr uid_t kOtherUser = 64992;
  ASSERT_TRUE(makeNobodysHome());
  const QByteArray disk = path("disk");
  const std::string answer = inPrivateMounts([&]() -> std::string {
    if (!mountTmpfs(disk.toStdString()) || ::chown(disk.constData(), kOtherUser, kOtherUser) != 0 ||
        ::chmod(disk.constData(), 0777) != 0 || ::mkdir((disk + "/roots").constData(), 0700) != 0) {
      return "skip";
    }
    writeText(disk + "/roots/marker", "root's");
    const QByteArray item = disk + "/item";
    writeText(item, "the user's");
    ::chown(item.constData(), 65534, 65534);
    bool exchanged = false;
    const SyscallPause::Outcome run = SyscallPause::runWork(
        [&] { return fateTrashedForNobody(path("home/Trash"), item); },
        [](const SyscallPause::Call& call) {
          return call.number == SYS_mkdirat && call.result == 0 && call.text(call.arguments[1]) == ".Trash-65534";
        },
        [&] {
          exchanged = exchangedAs(kOtherUser, disk + "/.Trash-65534", disk + "/roots");
        });
    if (!run.failure.empty()) return "skip";
    std::string line = run.output;
    if (run.paused) line += ", root made the trash folder itself";
    if (exchanged) line += ", exchanged for root's folder";
    // Root's folder, wherever the exchange left it, stays as it was.
    for (const QByteArray& name : {QByteArray("/roots"), QByteArray("/.Trash-65534")}) {
      struct stat folder {};
      if (!entryExists(disk + name + "/marker") || ::lstat((disk + name).constData(), &folder) != 0) continue;
      if (folder.st_uid != 0) line += ", root's folder given away";
      if (namesIn(disk + name) != std::set<QByteArray>{"marker"}) line += ", made in root's folder";
    }
    struct stat trash {};
    if (::lstat((disk + "/.Trash-65534").constData(), &trash) != 0 || trash.st_uid != 65534) line += ", no trash of the user's";
    return line;
  });
  if (answer == "skip") GTEST_SKIP() << "no private mount namespace or no tracing here";
  EXPECT_EQ(answer, "to " + path("disk/.Trash-65534/files/item").toStdString());
}

}  // namespace

// Trashes `item` in a forked copy of this process, which is killed right
// after the first call `killAfter` accepts; whether it was.
bool trashKilledAfter(const FreedesktopTrash& trash, const QByteArray& item,
                      const std::function<bool(const SyscallPause::Call&)>& killAfter, std::string& failure) {
  const SyscallPause::Outcome run = SyscallPause::runWorkAndKill(
      [&] { return trash.trashItem(item).succeeded() ? std::string("trashed") : std::string("failed"); }, killAfter);
  failure = run.failure;
  return run.paused;
}

// A process killed between writing an item's info file and moving the item
// into files/ leaves an info file for an item still in place: the first
// trash of this user into that trash by the next process knows it for the
// draft of a process that is gone and removes it; an info file whose item
// did reach files/ before the kill stays, and only the draft it was
// written as goes.
TEST_F(FreedesktopTrashTest, AnInfoFileLeftByAKilledTrashIsRemovedByTheNextProcess) {
  writeText(path("report.pdf"), "contents");
  writeText(path("second.txt"), "contents");
  const FreedesktopTrash trash(homeTrash(), getuid(), getgid());
  std::string failure;
  const bool infoWritten = trashKilledAfter(
      trash, path("report.pdf"),
      [](const SyscallPause::Call& call) {
        return call.number == SYS_linkat && call.result == 0 &&
               QByteArray::fromStdString(call.text(call.arguments[3])).endsWith(".trashinfo");
      },
      failure);
  if (!failure.empty()) GTEST_SKIP() << failure;
  ASSERT_TRUE(infoWritten);
  EXPECT_EQ(readAll(path("report.pdf")), "contents") << "killed before the move";
  ASSERT_TRUE(namesIn(homeTrash() + "/info").contains("report.pdf.trashinfo"));
  // The next process clears that info file the first time it trashes
  // there, and is killed once its own item is in files/.
  const bool moved = trashKilledAfter(
      trash, path("second.txt"),
      [](const SyscallPause::Call& call) {
        return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "second.txt";
      },
      failure);
  ASSERT_TRUE(moved);
  EXPECT_FALSE(namesIn(homeTrash() + "/info").contains("report.pdf.trashinfo"));
  EXPECT_EQ(readAll(path("report.pdf")), "contents");

  writeText(path("third.txt"), "contents");
  ASSERT_TRUE(trash.trashItem(path("third.txt")).succeeded());
  EXPECT_EQ(namesIn(homeTrash() + "/info"), (std::set<QByteArray>{"second.txt.trashinfo", "third.txt.trashinfo"}));
  EXPECT_EQ(namesIn(homeTrash() + "/files"), (std::set<QByteArray>{"second.txt", "third.txt"}));
}

// A folder with a file system mounted inside stays where it is, and the
// refusal names the mount point, as a move or a copy names it.
TEST_F(FreedesktopTrashTest, AFolderWithAMountInsideNamesTheMount) {
  work.makeDir("outer/inner");
  ScratchMount inside(work.file("outer/inner"), "1m");
  if (!inside.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const FileOperationOutcome outcome = FreedesktopTrash(homeTrash(), getuid(), getgid()).trashItem(path("outer"));
  EXPECT_EQ(outcome.errnum, EBUSY);
  EXPECT_TRUE(outcome.holdsMount);
  EXPECT_EQ(outcome.path.toStdString(), inside.path());
  EXPECT_TRUE(std::filesystem::is_directory(work.file("outer/inner/scratch-mount")));
}
