#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AccessListSetting.h"
#include "ScannedBelow.h"
#include "StandInRun.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "UserTrashFixture.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "runtime/PathBytes.h"
#include "transfer/FileOperationOutcome.h"
#include "trash/FreedesktopTrash.h"

namespace {

using namespace TrashFixture;

// She owns the item the user chose; the third user owns a file someone
// moved into it.
constexpr uid_t kFormerOwner = 64986;
constexpr uid_t kThirdUser = 64985;
const Owner kUser{kNobody, kNogroup};

// What an entry was before root handed the item over.
struct Before {
  uid_t uid;
  bool folder;
  // A folder, or an entry with one link that is not a device: what the
  // handover may give at all.
  bool givable;
};
using Identity = std::pair<dev_t, ino_t>;
using Befores = std::map<Identity, Before>;

Identity identityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// Every entry from `root` down, itself included, by its identity (without
// following links).
void noteEntries(const QByteArray& root, Befores& befores) {
  struct stat status {};
  if (::lstat(root.constData(), &status) != 0) return;
  const bool givable = S_ISDIR(status.st_mode) || (status.st_nlink == 1 && !S_ISCHR(status.st_mode) && !S_ISBLK(status.st_mode));
  befores[identityOf(status)] = Before{status.st_uid, S_ISDIR(status.st_mode), givable};
  if (!S_ISDIR(status.st_mode)) return;
  for (const QByteArray& name : namesIn(root)) noteEntries(root + '/' + name, befores);
}

// Every entry from `root` down, noted as keeping its owner whoever owns it.
void noteEntriesKept(const QByteArray& root, Befores& befores) {
  Befores kept;
  noteEntries(root, kept);
  for (auto& [identity, before] : kept) befores[identity] = Before{before.uid, before.folder, false};
}

// Whether the folder `path` carries an access list (a default one, or
// named entries in its access one).
bool hasAccessList(const QByteArray& path) {
  for (const char* list : {"system.posix_acl_default", "system.posix_acl_access"}) {
    if (::lgetxattr(path.constData(), list, nullptr, 0) >= 0) return true;
  }
  return false;
}

// An access list as the kernel keeps it, granting `named` all rights: the
// folder's own entries, a named entry for that user and a mask that lets it
// write.
QByteArray accessListFor(uid_t named) {
  struct Entry {
    uint16_t tag;
    uint16_t permissions;
    uint32_t id;
  };
  constexpr uint32_t kNoId = ~0u;
  const Entry entries[] = {{0x01, 7, kNoId}, {0x02, 7, named}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}};
  const uint32_t version = 2;
  QByteArray value(reinterpret_cast<const char*>(&version), sizeof version);
  for (const Entry& entry : entries) value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  return value;
}

// What of the tree at `root` breaks the handover's rules, one line each:
// an entry that was hers and could be given that is not the user's, any
// other entry whose owner changed, a folder of the user's that anyone but
// the user may write in (its mode or an access list), or an entry that was
// not there before.
void breaches(const QByteArray& root, const Befores& befores, std::vector<std::string>& found) {
  struct stat status {};
  if (::lstat(root.constData(), &status) != 0) return;
  const auto before = befores.find(identityOf(status));
  const std::string path = root.toStdString();
  if (before == befores.end()) {
    found.push_back("added: " + path);
  } else if (before->second.uid == kFormerOwner && before->second.givable) {
    if (status.st_uid != kUser.uid || status.st_gid != kUser.gid) found.push_back("still hers: " + path);
  } else if (status.st_uid != before->second.uid) {
    found.push_back("given away: " + path);
  }
  if (S_ISDIR(status.st_mode) && status.st_uid == kUser.uid) {
    if (status.st_mode & (S_IWGRP | S_IWOTH)) found.push_back("writable by others: " + path);
    if (hasAccessList(root)) found.push_back("access list: " + path);
  }
  if (!S_ISDIR(status.st_mode)) return;
  for (const QByteArray& name : namesIn(root)) breaches(root + '/' + name, befores, found);
}

// Whether the file system of `path` keeps birth times.
bool keepsBirths(const QByteArray& path) {
  struct statx status {};
  return ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) == 0 &&
         (status.stx_mask & STATX_BTIME);
}

// Whether `call` examines the entry `name` and finds it.
std::function<bool(const SyscallPause::Call&)> examines(const char* name) {
  return [name](const SyscallPause::Call& call) {
    return call.number == SYS_statx && call.result == 0 && call.text(call.arguments[1]) == name;
  };
}

// Whether `call` is the rename that moves an entry to the name `to`.
bool movesTo(const SyscallPause::Call& call, const char* to) {
  return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == to;
}

// What root's helper's line says of an entry below the item, at `path`,
// that the scan did not read as it is (moved in, or changed, since the
// scan began): it stays another user's for good. `before` is what the
// line says ahead of it.
QByteArray keptForGood(const QByteArray& path, const QByteArray& before = "\t\t") {
  return before + "\t1 entry in it stays its owner's, the scan not having seen it as it is now: " + path;
}

class TrashHandover : public UserTrashFixture {
 protected:
  // Root's helper trashing `path` for the user, as the root loop runs it:
  // its words on standard input, with the session's usual soft limit of
  // 1,024 open files, paused after the first call `pauseAfter` accepts
  // while `meanwhile` runs.
  SyscallPause::Outcome trashForTheUser(const QByteArray& path,
                                        const std::function<bool(const SyscallPause::Call&)>& pauseAfter,
                                        const std::function<void()>& meanwhile) const {
    return SyscallPause::run(helper(), pauseAfter, meanwhile, wordsFor(path));
  }
  // The same, killed right after the first call `killAfter` accepts.
  SyscallPause::Outcome killedTrashingForTheUser(const QByteArray& path,
                                                 const std::function<bool(const SyscallPause::Call&)>& killAfter) const {
    return SyscallPause::runAndKill(helper(), killAfter, wordsFor(path));
  }
  std::vector<std::string> helper() const {
    return {"/bin/bash", "-c", "ulimit -Sn 1024 && exec \"$0\"", kStandIns + "/trevant-trash"};
  }
  // Chosen by `scanned`, the scan that read it; without it, by a scan that
  // begins and reads it now.
  std::string wordsFor(const QByteArray& path, std::shared_ptr<const ScannedEntries> scanned = nullptr) const {
    if (!scanned) scanned = ScannedBelow::now(path);
    QList<QByteArray> words = {"--uid", "65534", "--gid", "65534", "--home-trash", trash(), "--expect",
                               FileIdentity::of(path).value().text()};
    words << ScannedBelow::words(*scanned);
    return helperInput(words << "--" << path).toStdString();
  }

  // Empties the Trash as the user: answers what stopped her (the first
  // entry she could not remove, whatever she removed after it).
  std::string emptyTheTrashAsTheUser() const {
    return runAsUser(kUser.uid, kUser.gid, [this] {
      std::error_code error;
      for (const char* part : {"/files", "/info"}) {
        for (const auto& entry : std::filesystem::directory_iterator((trash() + part).toStdString(), error)) {
          std::filesystem::remove_all(entry.path(), error);
          if (error) return error.message();
        }
        if (error) return error.message();
      }
      return std::string("emptied");
    });
  }

  // What of the item at `inTrash` breaks the handover's rules once root's
  // helper has moved the former owner's file `next` (made when missing)
  // into the same Trash, as the next run there.
  std::vector<std::string> breachesAfterTheNextRun(const QByteArray& next, const QByteArray& inTrash,
                                                   const Befores& befores) const {
    if (!entryExists(next)) {
      writeFile(next, "next");
      chownTree(next, kFormerOwner, kFormerOwner);
    }
    const SyscallPause::Outcome again = SyscallPause::runUntraced(helper(), wordsFor(next));
    EXPECT_EQ(again.exitCode, 0) << again.output;
    std::vector<std::string> found;
    breaches(inTrash, befores, found);
    return found;
  }

  // Her private file, left in a folder of the user's that anyone may write
  // in, which a process of the user's, with no password, moves into
  // `folder` of the item (one she may write in), as `name` there, over
  // whatever has that name: noted in `befores` as hers, to stay hers.
  void userMovesHerSecretInto(const QByteArray& folder, Befores& befores, const QByteArray& name = "secret") const {
    const QByteArray open = at("the user's open folder");
    makeFolder(open);
    writeFile(open + "/secret", "hers alone");
    ASSERT_EQ(::chown(open.constData(), kUser.uid, kUser.gid), 0);
    ASSERT_EQ(::chmod(open.constData(), 0777), 0);
    ASSERT_EQ(::chown((open + "/secret").constData(), kFormerOwner, kFormerOwner), 0);
    ASSERT_EQ(::chmod((open + "/secret").constData(), 0600), 0);
    struct stat secret {};
    ASSERT_EQ(::lstat((open + "/secret").constData(), &secret), 0);
    befores[identityOf(secret)] = Before{kFormerOwner, false, false};
    const FileDescriptor into(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EQ(moveAs(kUser.uid, open + "/secret", into.get(), name), "moved");
  }
  // Moves the entry `from` to `name` in the folder open as `intoFd` (a way
  // in kept from before, or opened just now), as uid (with the group of the
  // same number, the user's own for her): "moved", or why not.
  static std::string moveAs(uid_t uid, const QByteArray& from, int intoFd, const QByteArray& name) {
    return runAsUser(uid, uid == kUser.uid ? kUser.gid : uid, [&] {
      return std::string(::renameat(AT_FDCWD, from.constData(), intoFd, name.constData()) == 0 ? "moved"
                                                                                               : std::strerror(errno));
    });
  }

  // The user's own move of `item` into her Trash, with her rights alone:
  // where it went, whose it was, and the change time the move stamped on
  // it; or why it failed.
  struct OwnMove {
    QByteArray path;
    QByteArray ownerBefore;
    std::optional<FileMoment> movedAt;
    std::string failure;
  };
  // With `afterItsRename`, that runs while the move waits right after the
  // rename that takes the item into her Trash.
  OwnMove usersOwnMove(const QByteArray& item, const std::function<void()>& afterItsRename = nullptr) const {
    const auto move = [&] {
      const FileOperationOutcome outcome = FreedesktopTrash(trash(), kUser.uid, kUser.gid).trashItem(item);
      if (!outcome.succeeded()) return "refused: " + std::string(std::strerror(outcome.errnum));
      return (outcome.path + '\n' + (outcome.ownerBefore ? QByteArray::number(*outcome.ownerBefore) : "-") + '\n' +
              (outcome.movedAt ? outcome.movedAt->text() : "-"))
          .toStdString();
    };
    std::string answer;
    if (afterItsRename) {
      const SyscallPause::Outcome paused = SyscallPause::runWork(
          [&] {
            const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kUser.gid, kUser.gid, kUser.gid) == 0 &&
                                 ::setresuid(kUser.uid, kUser.uid, kUser.uid) == 0;
            return dropped ? move() : std::string("cannot drop privileges");
          },
          [](const SyscallPause::Call& call) { return movesTo(call, "item"); }, afterItsRename);
      answer = !paused.failure.empty() ? paused.failure : paused.paused ? paused.output
                                                                        : "never renamed: " + paused.output;
    } else {
      answer = runAsUser(kUser.uid, kUser.gid, move);
    }
    const QList<QByteArray> parts = QByteArray::fromStdString(answer).split('\n');
    if (parts.size() != 3) return {{}, {}, std::nullopt, answer};
    return {parts[0], parts[1], FileMoment::parse(parts[2]), {}};
  }
  // Root's helper handing over to the user what of the item at `inTrash`
  // (chosen as `chosen` by the scan `scanned`, before the user moved it
  // there at `movedAt`) was its owner's, as the root loop runs it.
  std::string handOverWordsFor(const QByteArray& inTrash, const FileIdentity& chosen, const ScannedEntries& scanned,
                               FileMoment movedAt) const {
    return helperInput(QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trash(), "--expect",
                                         chosen.text()} +
                       ScannedBelow::words(scanned) +
                       QList<QByteArray>{"--hand-over-since", movedAt.text(), "--", inTrash})
        .toStdString();
  }
  // Another user's folder "item" anyone may write in, in the user's folder
  // `folder`, holding his closed folder "his" with a file, his file and his
  // folder "open" anyone may write in, moved into her Trash by the user's
  // own rights once a scan began; its entries noted in `befores` as they
  // were. Answers the words root's helper is handed to give her what of it
  // was his, or why the move failed.
  struct HandOver {
    FileIdentity chosen;
    std::string words;
    std::string failure;
  };
  HandOver hisOpenFolderMovedByTheUser(const QByteArray& folder, Befores& befores) const {
    makeFolder(folder);
    makeFolder(folder + "/item");
    makeFolder(folder + "/item/his");
    makeFolder(folder + "/item/open");
    writeFile(folder + "/item/his/file", "his");
    writeFile(folder + "/item/file", "his");
    chownTree(folder + "/item", kFormerOwner, kFormerOwner);
    EXPECT_EQ(::chmod((folder + "/item").constData(), 0777), 0);
    EXPECT_EQ(::chmod((folder + "/item/open").constData(), 0777), 0);
    EXPECT_EQ(::chown(folder.constData(), kUser.uid, kUser.gid), 0);
    noteEntries(folder + "/item", befores);
    const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
    const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(folder + "/item");
    const OwnMove moved = usersOwnMove(folder + "/item");
    const QByteArray inTrash = trash() + "/files/item";
    if (!moved.failure.empty()) return {chosen, {}, moved.failure};
    if (moved.path != inTrash || !moved.movedAt) return {chosen, {}, "moved to " + moved.path.toStdString()};
    return {chosen, handOverWordsFor(inTrash, chosen, *scanned, *moved.movedAt), {}};
  }
  // Empties the Trash as root, whatever a case left there.
  void clearTheTrash() const {
    clearFlagsBelow(trash());
    for (const char* part : {"/files", "/info"})
      for (const QByteArray& name : namesIn(trash() + part)) TempDir::removeTree((trash() + part + '/' + name).toStdString());
  }

  // How an item is made for root's helper to be killed while it moves and
  // hands it over.
  struct KillRow {
    mode_t itemMode;
    // Whether it holds a folder "locked" root cannot take (immutable) until
    // the next run.
    bool heldFolder;
    // Whether the next run also goes from her folder, where it finishes
    // what root set aside there, besides from another folder.
    bool fromHerFolderToo;
  };
  // Root's helper killed right after each system call from the one that
  // moves her folder "item", as `row` makes it, into the user's Trash to
  // its last change; after each kill, the next run into that Trash gives
  // the user every entry that was hers and may change hands, nothing else,
  // and leaves no folder handed over writable by anyone but the user.
  void killedAtEachCallFromTheMove(const KillRow& row) {
    const auto plant = [&](int index) {
      const QByteArray folder = at("killed" + QByteArray::number(index));
      makeFolder(folder);
      makeFolder(folder + "/item");
      makeFolder(folder + "/item/open");
      makeFolder(folder + "/item/open/nested");
      writeFile(folder + "/item/open/nested/file", "hers");
      writeFile(folder + "/item/theirs", "theirs");
      writeFile(folder + "/next", "next");
      if (row.heldFolder) {
        makeFolder(folder + "/item/locked");
        writeFile(folder + "/item/locked/inside", "hers");
      }
      chownTree(folder, kFormerOwner, kFormerOwner);
      EXPECT_EQ(::chown((folder + "/item/theirs").constData(), kThirdUser, kThirdUser), 0);
      EXPECT_EQ(::chmod((folder + "/item/open").constData(), 0777), 0);
      EXPECT_EQ(::chmod((folder + "/item").constData(), row.itemMode), 0);
      if (row.heldFolder) {
        EXPECT_EQ(FileImmutability::write(folder + "/item/locked", {true, false}), 0);
      }
      return folder;
    };
    const auto intoTheTrash = [](const SyscallPause::Call& call) { return movesTo(call, "item"); };
    // The item's place in the Trash of the test, or of the point running.
    const auto inTrash = [this] { return trash() + "/files/item"; };
    const auto unblock = [&] {
      if (row.heldFolder) FileImmutability::write(inTrash() + "/locked", {});
    };
    // How many calls a run left alone makes from the move into the Trash to
    // the last that changes anything.
    int calls = -1;
    {
      int seen = -1;
      const QByteArray folder = plant(0);
      Befores befores;
      noteEntries(folder + "/item", befores);
      const SyscallPause::Outcome whole = trashForTheUser(
          folder + "/item",
          [&](const SyscallPause::Call& call) {
            if (seen < 0 && intoTheTrash(call)) seen = 0;
            if (seen >= 0) ++seen;
            if (seen >= 0 && changesSomething(call)) calls = seen;
            return false;
          },
          [] {});
      if (!whole.failure.empty()) GTEST_SKIP() << whole.failure;
      ASSERT_EQ(whole.exitCode, 0) << whole.output;
      ASSERT_GT(calls, 1);
      // What it could not take then, the next run gives.
      if (row.heldFolder) {
        unblock();
        EXPECT_EQ(breachesAfterTheNextRun(folder + "/next", inTrash(), befores), std::vector<std::string>{});
      }
      EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
    }
    const int runs = row.fromHerFolderToo ? 2 * calls : calls;
    eachPoint(runs, [&](int kill) {
      const bool fromHerFolder = row.fromHerFolderToo && kill <= calls;
      const int killAt = kill > calls ? kill - calls : kill;
      SCOPED_TRACE("killed after call " + std::to_string(killAt) + " of " + std::to_string(calls) +
                   (fromHerFolder ? ", the next run from her folder" : ", the next run from another folder"));
      const QByteArray folder = plant(kill);
      Befores befores;
      noteEntries(folder + "/item", befores);
      const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
      int seen = -1;
      const SyscallPause::Outcome killed = killedTrashingForTheUser(folder + "/item", [&](const SyscallPause::Call& call) {
        if (seen < 0 && intoTheTrash(call)) seen = 0;
        return seen >= 0 && ++seen == killAt;
      });
      ASSERT_TRUE(killed.paused);

      unblock();
      if (!fromHerFolder) makeFolder(at("elsewhere"));
      const QByteArray next = fromHerFolder ? folder + "/next" : at("elsewhere/next");
      EXPECT_EQ(breachesAfterTheNextRun(next, inTrash(), befores), std::vector<std::string>{});
      EXPECT_FALSE(handoverNoted(chosen)) << "finished";
      EXPECT_FALSE(entryExists(noteOf(chosen, "new."))) << "no note half made is left";
      if (fromHerFolder) {
        EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "no aside folder is left";
      } else {
        // The note named root's folder beside the item: the run that
        // finished it, from another folder, removed that too.
        EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{"next"}) << "no aside folder is left";
      }
      EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
    });
  }

  // The note root keeps of a handover it could not finish for the object
  // `identity`.
  static bool handoverNoted(const FileIdentity& identity) { return entryExists(noteOf(identity)); }
  // That note's path, or that of a new text of it, not yet in its place,
  // with `prefix` "new.".
  static QByteArray noteOf(const FileIdentity& identity, const QByteArray& prefix = {}) {
    return "/run/trevant/" + prefix + "handover2-" + QByteArray::number(qulonglong(identity.device)) + '-' +
           QByteArray::number(qulonglong(identity.inode));
  }

  const std::string kStandIns = TREVANT_STANDINS_DIR;
};

// Her folder, the item the user chose, handed over to the user once root
// moved it into the user's Trash: whatever its shape and whatever happens
// while root walks it, every entry that was hers and may change hands (a
// folder, or an entry with a single link that is not a device) is the
// user's, everything else keeps its owner, no folder handed over is
// writable by anyone but the user, nothing was added once root had read
// its folder, the user can empty her Trash, and the item's line says it is
// in the Trash, and no more. A handover that could not finish says what is
// still another user's, and the next run into that Trash finishes it.
TEST_F(TrashHandover, WhatWasHersBecomesTheUsersAndNothingElseWhateverTheTree) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  struct Case {
    const char* name;
    // Adds to her folder `item` what the case is about; all hers, but for
    // what `settle` changes once it is.
    std::function<void(const QByteArray& item)> plant;
    std::function<void(const QByteArray& item)> settle;
    // When root's helper pauses; none for a run left alone.
    std::function<bool(const SyscallPause::Call&)> pauseAfter;
    // Done while root's helper waits, with the item at `inTrash` by then;
    // may note new entries in `befores`.
    std::function<void(const QByteArray& inTrash, Befores& befores)> meanwhile;
    // What the item's line says beyond its place in the Trash, with "%t"
    // standing for that place; empty when nothing.
    QByteArray notHandedOver = {};
    // Lets the next run finish what this one could not; may note new
    // entries in `befores`.
    std::function<void(const QByteArray& inTrash, Befores& befores)> unblock = nullptr;
    // Whether the user can empty her Trash afterwards.
    bool userEmpties = true;
    // Checks what the case leaves outside the Trash.
    std::function<void()> afterwards = nullptr;
  };
  const auto never = [](const SyscallPause::Call&) { return false; };
  // Root's helper reads the names in the item, in the Trash, once it took
  // it: those are what it then walks.
  const auto listsTheItem = [this](const SyscallPause::Call& call) {
    return call.number == SYS_getdents64 && call.result > 0 &&
           call.pathOf(call.arguments[0]) == (trash() + "/files/item").toStdString();
  };
  const auto nothing = [](const QByteArray&, Befores&) {};
  // A descriptor of her folder "open" that a process of hers keeps (its
  // working folder, say): the way in she would keep.
  FileDescriptor hers;
  const auto plantThroughHers = [&hers](const char* name) {
    return runAsUser(kFormerOwner, kFormerOwner, [&hers, name] {
      return std::string(::mkdirat(hers.get(), name, 0755) == 0 ? "planted" : std::strerror(errno));
    });
  };
  // A folder root cannot take while it is immutable: the handover stays
  // pending, and the item's line says so.
  const auto plantLocked = [](const QByteArray& item) {
    makeFolder(item + "/locked");
    writeFile(item + "/locked/inside", "inside");
  };
  const auto lock = [](const QByteArray& item) {
    ASSERT_EQ(FileImmutability::write(item + "/locked", {true, false}), 0);
  };
  const QByteArray lockedLeft =
      "\t1 entry in it is still another user's: %t/locked (" + QByteArray(std::strerror(EPERM)) + ")";
  // Her folder work/away holding three files: while root examines the
  // first of them, the user takes `moved` (below the item, hers by then)
  // out of her Trash, to "away" beside it, where the three are then at
  // `below`. Only the file root was examining may be given: root walks no
  // further where the folder went.
  const auto movedOutWhileWalked = [this](const char* name, const QByteArray& moved, const QByteArray& below) {
    return Case{name,
                [](const QByteArray& item) {
                  makeFolder(item + "/work");
                  makeFolder(item + "/work/away");
                  for (const char* file : {"one", "two", "three"}) writeFile(item + "/work/away/" + file, file);
                },
                [](const QByteArray&) {},
                [](const SyscallPause::Call& call) {
                  const std::string file =
                      call.number == SYS_statx && call.result == 0 ? call.text(call.arguments[1]) : "";
                  return file == "one" || file == "two" || file == "three";
                },
                [this, moved](const QByteArray& inTrash, Befores&) {
                  ASSERT_EQ(::rename((inTrash + '/' + moved).constData(), at("away").constData()), 0);
                },
                {},
                nullptr,
                true,
                [this, below] {
                  const QByteArray files = at("away") + below;
                  int stillHers = 0;
                  for (const QByteArray& file : namesIn(files)) stillHers += ownerOf(files + '/' + file)->uid == kFormerOwner;
                  EXPECT_EQ(stillHers, 2);
                  TempDir::removeTree(at("away").toStdString());
                }};
  };
  // A third user's folder holding his file, with `mode` and the access list
  // `entries`: the user's rights there are what her kernel gives her, the
  // list before the bits.
  const auto thirdUsersFolderWithList = [&nothing](const char* name, mode_t mode, const char* entries,
                                                   QByteArray notHandedOver, bool userEmpties) {
    return Case{name,
                [](const QByteArray& item) {
                  makeFolder(item + "/theirs");
                  writeFile(item + "/theirs/inside", "theirs");
                },
                [mode, entries](const QByteArray& item) {
                  chownTree(item + "/theirs", kThirdUser, kThirdUser);
                  ASSERT_EQ(::chmod((item + "/theirs").constData(), mode), 0);
                  ASSERT_EQ(AccessListSetting::add((item + "/theirs").toStdString(), entries), "");
                },
                nullptr,
                nothing,
                std::move(notHandedOver),
                nullptr,
                userEmpties};
  };
  const std::vector<Case> cases = {
      {"1,100 levels deep",
       [](const QByteArray& item) {
         QByteArray path = item;
         for (int level = 0; level < 1100; ++level) {
           path += "/d";
           makeFolder(path);
         }
         writeFile(path + "/bottom", "deep");
       },
       [](const QByteArray&) {}, nullptr, nothing},
      {"a name removed and made again during the walk",
       [](const QByteArray& item) {
         makeFolder(item + "/work");
         makeFolder(item + "/work/churn");
         writeFile(item + "/work/churn/old", "old");
         writeFile(item + "/work/later", "later");
       },
       [](const QByteArray&) {}, examines("churn"),
       [](const QByteArray& inTrash, Befores& befores) {
         // Made before the old one goes, so that it is another object
         // whatever inode numbers the file system hands out again.
         const QByteArray work = inTrash + "/work";
         makeFolder(work + "/churn.new");
         writeFile(work + "/churn.new/new", "new");
         chownTree(work + "/churn.new", kFormerOwner, kFormerOwner);
         std::filesystem::remove_all((work + "/churn").toStdString());
         ASSERT_EQ(::rename((work + "/churn.new").constData(), (work + "/churn").constData()), 0) << std::strerror(errno);
         // Not the folder root listed: no part of the item.
         noteEntriesKept(work + "/churn", befores);
       },
       "\t\t1 entry in it you cannot remove: %t/work/churn", nullptr, false},
      {"her file moved over a name root listed and has not reached yet",
       [](const QByteArray&) {},
       [](const QByteArray&) {},
       listsTheItem,
       [this](const QByteArray& inTrash, Befores& befores) { userMovesHerSecretInto(inTrash, befores, "file"); }},
      {"a third user's file moved in",
       [](const QByteArray& item) { writeFile(item + "/theirs", "private"); },
       [](const QByteArray& item) {
         ASSERT_EQ(::chmod((item + "/theirs").constData(), 0600), 0);
         ASSERT_EQ(::chown((item + "/theirs").constData(), kThirdUser, kThirdUser), 0);
       },
       nullptr, nothing},
      {"a folder anyone may write in, she keeps a way into",
       [](const QByteArray& item) {
         makeFolder(item + "/open");
         writeFile(item + "/open/inside", "inside");
       },
       [&hers](const QByteArray& item) {
         ASSERT_EQ(::chmod((item + "/open").constData(), 0777), 0);
         hers = FileDescriptor(::open((item + "/open").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
       },
       examines("inside"),
       [&plantThroughHers](const QByteArray&, Befores&) {
         EXPECT_EQ(plantThroughHers("during"), std::strerror(EACCES)) << "nothing is added once root read it";
       }},
      {"a file with two links",
       [this](const QByteArray& item) {
         writeFile(item + "/twice", "twice");
         makeFolder(at("hers elsewhere"));
         ASSERT_EQ(::link((item + "/twice").constData(), at("hers elsewhere/twice").constData()), 0);
         chownTree(at("hers elsewhere"), kFormerOwner, kFormerOwner);
       },
       [](const QByteArray&) {}, nullptr, nothing},
      {"a folder root cannot take, until it can", plantLocked, lock, nullptr, nothing, lockedLeft,
       [](const QByteArray& inTrash, Befores&) { ASSERT_EQ(FileImmutability::write(inTrash + "/locked", {}), 0); }},
      {"a file moved into the item while its handover is pending", plantLocked, lock, nullptr, nothing, lockedLeft,
       [this](const QByteArray& inTrash, Befores& befores) {
         userMovesHerSecretInto(inTrash, befores);
         ASSERT_EQ(FileImmutability::write(inTrash + "/locked", {}), 0);
       }},
      {"her file moved into a folder anyone may write in, below a folder left pending",
       [](const QByteArray& item) {
         makeFolder(item + "/locked");
         makeFolder(item + "/locked/open");
       },
       [](const QByteArray& item) {
         ASSERT_EQ(::chmod((item + "/locked/open").constData(), 0777), 0);
         ASSERT_EQ(FileImmutability::write(item + "/locked", {true, false}), 0);
       },
       nullptr, nothing, lockedLeft,
       [this](const QByteArray& inTrash, Befores& befores) {
         // The folders are the ones the scan read (born before it, where
         // births are kept; else their change times tell nothing else); the
         // file the scan never read there is no part of the item.
         ASSERT_EQ(FileImmutability::write(inTrash + "/locked", {}), 0);
         userMovesHerSecretInto(inTrash + "/locked/open", befores);
         if (!keepsBirths(inTrash)) noteEntriesKept(inTrash + "/locked", befores);
       }},
      {"a mount made inside while root walks it",
       [](const QByteArray& item) { makeFolder(item + "/mount"); },
       [](const QByteArray&) {},
       listsTheItem,
       [](const QByteArray& inTrash, Befores& befores) {
         ASSERT_EQ(::mount("trevant-test", (inTrash + "/mount").constData(), "tmpfs", 0, "size=1m"), 0)
             << std::strerror(errno);
         noteEntriesKept(inTrash + "/mount", befores);
       },
       "\t\t1 entry in it you cannot remove: %t/mount",
       nullptr,
       true,
       [this] { EXPECT_EQ(::umount2((trash() + "/files/item/mount").constData(), MNT_DETACH), 0); }},
      {"a third user's folder, not empty",
       [](const QByteArray& item) {
         makeFolder(item + "/theirs");
         writeFile(item + "/theirs/inside", "theirs");
       },
       [](const QByteArray& item) { chownTree(item + "/theirs", kThirdUser, kThirdUser); }, nullptr, nothing,
       "\t\t1 entry in it you cannot remove: %t/theirs", nullptr, false},
      thirdUsersFolderWithList("a third user's folder anyone may write in, whose access list lets the user only read",
                               0777, "u:65534:r-x", "\t\t1 entry in it you cannot remove: %t/theirs", false),
      thirdUsersFolderWithList("a third user's folder only he may write in, whose access list lets the user write",
                               0755, "u:65534:rwx", {}, true),
      {"the user's own folder holding another user's, not empty",
       [](const QByteArray& item) {
         makeFolder(item + "/theirs");
         writeFile(item + "/theirs/inside", "theirs");
       },
       [](const QByteArray& item) {
         chownTree(item, kUser.uid, kUser.gid);
         chownTree(item + "/theirs", kThirdUser, kThirdUser);
       },
       nullptr, nothing, "\t\t1 entry in it you cannot remove: %t/theirs", nullptr, false},
      {"a folder of the user's anyone may write in, she keeps a way into",
       [](const QByteArray& item) { makeFolder(item + "/users"); },
       [&hers](const QByteArray& item) {
         ASSERT_EQ(::chown((item + "/users").constData(), kUser.uid, kUser.gid), 0);
         ASSERT_EQ(::chmod((item + "/users").constData(), 0777), 0);
         hers = FileDescriptor(::open((item + "/users").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
       },
       nullptr, nothing},
      {"access lists that let her write, and their defaults",
       [](const QByteArray& item) { makeFolder(item + "/shared"); },
       [](const QByteArray& item) {
         const QByteArray list = accessListFor(kFormerOwner);
         for (const QByteArray& folder : {item, item + "/shared"}) {
           for (const char* kind : {"system.posix_acl_access", "system.posix_acl_default"})
             ASSERT_EQ(::setxattr(folder.constData(), kind, list.constData(), size_t(list.size()), 0), 0)
                 << std::strerror(errno);
         }
       },
       nullptr,
       nothing,
       {},
       nullptr,
       true,
       [this] {
         // A folder the user makes once she restored it, as mkdir(1) makes
         // it (mode 0777 less her umask, which a default access list
         // would override), is hers alone.
         const QByteArray restored = at("restored");
         ASSERT_EQ(::rename((trash() + "/files/item").constData(), restored.constData()), 0);
         EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                             [&] {
                               ::umask(022);
                               return std::string(::mkdir((restored + "/shared/new").constData(), 0777) == 0
                                                      ? "made"
                                                      : std::strerror(errno));
                             }),
                   "made");
         EXPECT_EQ(runAsUser(kFormerOwner, kFormerOwner,
                             [&] {
                               return std::string(::mkdir((restored + "/shared/new/hers").constData(), 0755) == 0
                                                      ? "planted"
                                                      : std::strerror(errno));
                             }),
                   std::strerror(EACCES));
         ASSERT_EQ(::rename(restored.constData(), (trash() + "/files/item").constData()), 0);
       }},
      {"a file root cannot give until it is unlocked, which makes it no longer as the scan read it, in a folder whose "
       "name holds what a note escapes",
       [](const QByteArray& item) {
         makeFolder(item + "/odd %2F name");
         writeFile(item + "/odd %2F name/locked", "locked");
       },
       [](const QByteArray& item) { ASSERT_EQ(FileImmutability::write(item + "/odd %2F name/locked", {true, false}), 0); },
       nullptr, nothing,
       "\t1 entry in it is still another user's: %t/odd %2F name/locked (" + QByteArray(std::strerror(EPERM)) + ")",
       [](const QByteArray& inTrash, Befores& befores) {
         // Unlocking it stamps its change time: it is no longer the file
         // as the scan read it, and stays hers for good, in a folder the
         // user may empty.
         ASSERT_EQ(FileImmutability::write(inTrash + "/odd %2F name/locked", {}), 0);
         noteEntriesKept(inTrash + "/odd %2F name/locked", befores);
       }},
      movedOutWhileWalked("a folder moved out while root walks it", "work/away", ""),
      movedOutWhileWalked("the folder above it moved out while root walks it", "work", "/away"),
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("case" + QByteArray::number(++index));
    const QByteArray item = folder + "/item";
    makeFolder(folder);
    makeFolder(item);
    writeFile(item + "/file", "hers");
    c.plant(item);
    chownTree(folder, kFormerOwner, kFormerOwner);
    c.settle(item);
    Befores befores;
    noteEntries(item, befores);
    const FileIdentity chosen = FileIdentity::of(item).value();

    const QByteArray inTrash = trash() + "/files/item";
    const SyscallPause::Outcome run =
        trashForTheUser(item, c.pauseAfter ? c.pauseAfter : never, [&] { c.meanwhile(inTrash, befores); });
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;
    EXPECT_EQ(run.paused, c.pauseAfter != nullptr);

    EXPECT_EQ(FileIdentity::of(inTrash), chosen) << run.output;
    QByteArray said = c.notHandedOver;
    said.replace("%t", inTrash);
    EXPECT_EQ(run.output, ("trashed\t" + item + '\t' + inTrash + said + '\n').toStdString());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(handoverNoted(chosen), c.unblock != nullptr);
    if (c.unblock) {
      c.unblock(inTrash, befores);
      const QByteArray next = folder + "/next";
      writeFile(next, "next");
      chownTree(next, kFormerOwner, kFormerOwner);
      noteEntries(next, befores);
      const SyscallPause::Outcome again = trashForTheUser(next, never, [] {});
      EXPECT_EQ(again.output, ("trashed\t" + next + '\t' + trash() + "/files/next\n").toStdString());
      EXPECT_FALSE(handoverNoted(chosen)) << "finished by the next run into the Trash";
    }
    std::vector<std::string> found;
    breaches(inTrash, befores, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    if (hers.valid()) {
      EXPECT_EQ(plantThroughHers("after"), std::strerror(EACCES)) << "no way back in once handed over";
      hers = FileDescriptor();
    }
    if (c.afterwards) c.afterwards();
    if (c.userEmpties) {
      EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
    } else {
      EXPECT_NE(emptyTheTrashAsTheUser(), "emptied") << "as the item's line said";
    }
    // Whatever a failure left goes before the next case.
    clearTheTrash();
  }
}

// Items the user moves into her Trash by her own rights: what in one she
// cannot remove from there (another user's folder, not empty, that she may
// not empty) is said, how many and the first, so that the item is never a
// plain success; one she can empty whole says nothing.
TEST_F(TrashHandover, WhatTheUsersOwnMoveLeavesSheCannotRemoveIsSaid) {
  struct Case {
    const char* name;
    // Makes the item (its folder is the user's), as anyone's.
    std::function<void(const QByteArray& item)> make;
    // What the move says of it, "%t" standing for its place in the Trash.
    QByteArray said;
  };
  const auto hisFolderIn = [](const QByteArray& item) {
    makeFolder(item + "/his");
    writeFile(item + "/his/file", "his");
  };
  const std::vector<Case> cases = {
      {"another user's folder anyone may write in, holding his own closed one",
       [&](const QByteArray& item) {
         makeFolder(item);
         hisFolderIn(item);
         chownTree(item, kFormerOwner, kFormerOwner);
         ASSERT_EQ(::chmod(item.constData(), 0777), 0);
       },
       "1 entry in it you cannot remove: %t/his"},
      {"her own folder holding another user's, not empty",
       [&](const QByteArray& item) {
         makeFolder(item);
         hisFolderIn(item);
         writeFile(item + "/mine", "mine");
         chownTree(item, kUser.uid, kUser.gid);
         chownTree(item + "/his", kFormerOwner, kFormerOwner);
       },
       "1 entry in it you cannot remove: %t/his"},
      {"her own folder holding another user's empty folder and his file",
       [](const QByteArray& item) {
         makeFolder(item);
         makeFolder(item + "/his");
         writeFile(item + "/his file", "his");
         chownTree(item, kFormerOwner, kFormerOwner);
         ASSERT_EQ(::chown(item.constData(), kUser.uid, kUser.gid), 0);
       },
       {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("own" + QByteArray::number(++index));
    makeFolder(folder);
    ASSERT_EQ(::chown(folder.constData(), kUser.uid, kUser.gid), 0);
    const QByteArray item = folder + "/item";
    c.make(item);
    const std::string said = runAsUser(kUser.uid, kUser.gid, [&] {
      const FileOperationOutcome outcome = FreedesktopTrash(trash(), kUser.uid, kUser.gid).trashItem(item);
      if (!outcome.succeeded()) return "refused: " + std::string(std::strerror(outcome.errnum));
      return outcome.unremovableWords().toStdString();
    });
    QByteArray expected = c.said;
    expected.replace("%t", trash() + "/files/item");
    EXPECT_EQ(said, expected.toStdString());
    EXPECT_EQ(emptyTheTrashAsTheUser() == "emptied", c.said.isEmpty());
    clearTheTrash();
  }
}

// Another user's folder anyone may write in, holding his own closed folder
// with a file, which the user's own rights moved into her Trash, where she
// could never empty it: root's helper, handed the item at its place there
// with the change time her move stamped on it, gives her what of it was
// his and has not changed since, as for an item root moved itself, and
// nothing else. What came into a folder of it others may write in since
// keeps its owner, with that folder; an item that itself changed since
// (something moved into it, by her or by him) is refused, and so is an
// item no longer at its place in her Trash, or another object there, and
// nothing changes owner; an item that is hers is given nothing. Whatever the case, no
// folder of hers is left writable by others, and the helper's line says
// what she still cannot remove.
TEST_F(TrashHandover, WhatTheUsersOwnMoveLeftAnotherUsersIsHandedOverByRootOnlyAsItWas) {
  struct Case {
    const char* name;
    // Adds to his folder `item` what the case is about, as his; `settle`
    // then changes what is to be someone else's.
    std::function<void(const QByteArray& item)> plant;
    std::function<void(const QByteArray& item)> settle;
    // Done once the user moved the item to `inTrash`, before root's helper
    // runs; answers the path the helper is handed (its place in the Trash
    // when empty), and may note entries in `befores` as kept.
    std::function<QByteArray(const QByteArray& inTrash, Befores& befores)> meanwhile;
    // Whether root's helper hands the item over: when not, it refuses it,
    // and nothing changes owner.
    bool handedOver;
    // What its line says after the path it was handed, with "%t" standing
    // for the item's place in the Trash.
    QByteArray said;
    // Whether the user can empty her Trash afterwards.
    bool userEmpties;
    // Where the item went that is not in the Trash, below the case's
    // folder: checked as what is in the Trash is.
    QByteArray outside = {};
    // When root's helper pauses to let `meanwhile` run (which then answers
    // nothing); none for a helper that runs once it is done.
    std::function<bool(const SyscallPause::Call&)> pauseAfter = nullptr;
  };
  const auto nothing = [](const QByteArray&) {};
  const auto asItIs = [](const QByteArray&, Befores&) { return QByteArray(); };
  const QByteArray notChosen = "\tis no longer the item that was chosen";
  const QByteArray changedSince = "\tchanged since it went to the Trash";
  const QByteArray hisCannotGo = "\t%t\t\t1 entry in it you cannot remove: %t/his";
  // A way into the item the former owner keeps from before the user moved
  // it (his working folder, say): her Trash itself is closed to him.
  FileDescriptor his;
  int index = 0;
  const auto caseFolder = [this, &index] { return at("handed" + QByteArray::number(index)); };
  // A process of the user's swaps the item in her Trash for another folder
  // of the former owner's anyone may write in, holding his own closed one:
  // the item goes to "away" beside it.
  const auto swapped = [this, &caseFolder](const QByteArray& inTrash, Befores& befores) {
    const QByteArray other = caseFolder() + "/other";
    makeFolder(other);
    makeFolder(other + "/his");
    writeFile(other + "/his/file", "his");
    chownTree(other, kFormerOwner, kFormerOwner);
    EXPECT_EQ(::chmod(other.constData(), 0777), 0);
    noteEntriesKept(other, befores);
    noteEntriesKept(inTrash, befores);
    EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                        [&] {
                          const bool swapped =
                              ::rename(inTrash.constData(), (trash() + "/files/away").constData()) == 0 &&
                              ::rename(other.constData(), inTrash.constData()) == 0;
                          return std::string(swapped ? "swapped" : std::strerror(errno));
                        }),
              "swapped");
    return QByteArray();
  };
  // A process of the user's moves the item out of her Trash into the
  // case's folder, hers; root's helper is handed its place in the Trash,
  // or with `handedThere` its new place.
  const auto movedOut = [this, &caseFolder](bool handedThere) {
    return [this, &caseFolder, handedThere](const QByteArray& inTrash, Befores& befores) {
      noteEntriesKept(inTrash, befores);
      const QByteArray outside = caseFolder() + "/item";
      EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                          [&] {
                            return std::string(::rename(inTrash.constData(), outside.constData()) == 0
                                                   ? "moved"
                                                   : std::strerror(errno));
                          }),
                "moved");
      return handedThere ? outside : QByteArray();
    };
  };
  const std::vector<Case> cases = {
      {"as it was moved", nothing, nothing, asItIs, true, "\t%t", true},
      {"the former owner's private file moved into it since, by the user",
       nothing,
       nothing,
       [this](const QByteArray& inTrash, Befores& befores) {
         userMovesHerSecretInto(inTrash, befores);
         // The item changed since: it may hold anything by now, so neither
         // it nor anything in it is given.
         noteEntriesKept(inTrash, befores);
         return QByteArray();
       },
       false,
       changedSince,
       false},
      {"the former owner's private file moved by the user into a folder of it anyone may write in",
       [](const QByteArray& item) { makeFolder(item + "/open"); },
       [](const QByteArray& item) { ASSERT_EQ(::chmod((item + "/open").constData(), 0777), 0); },
       [this](const QByteArray& inTrash, Befores& befores) {
         // The folder is the one the scan read (born before it), and is
         // given; the file the scan never read there is not.
         userMovesHerSecretInto(inTrash + "/open", befores);
         return QByteArray();
       },
       true,
       "\t%t" + keptForGood("%t/open/secret"),
       true},
      {"a file the former owner added since, through a way in he kept",
       nothing,
       [&his](const QByteArray& item) {
         his = FileDescriptor(::open(item.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
         ASSERT_TRUE(his.valid());
       },
       [&his](const QByteArray& inTrash, Befores& befores) {
         EXPECT_EQ(runAsUser(kFormerOwner, kFormerOwner,
                             [&] {
                               const FileDescriptor added(
                                   ::openat(his.get(), "added", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
                               return std::string(added.valid() ? "added" : std::strerror(errno));
                             }),
                   "added");
         his = FileDescriptor();
         noteEntriesKept(inTrash, befores);
         return QByteArray();
       },
       false,
       changedSince,
       false},
      {"swapped in her Trash for another folder of the former owner's",
       nothing,
       nothing,
       swapped,
       false,
       notChosen,
       false},
      {"swapped in her Trash for another folder of the former owner's once root's helper examined it",
       nothing,
       nothing,
       swapped,
       false,
       notChosen,
       false,
       {},
       [](const SyscallPause::Call& call) {
         // Root's helper holds the object it examined open.
         return call.number == SYS_openat && call.result >= 0 && call.text(call.arguments[1]) == "item";
       }},
      {"moved out of her Trash into a folder of hers", nothing, nothing, movedOut(false), false, notChosen, true,
       "item"},
      {"moved out of her Trash into a folder of hers, and handed over there", nothing, nothing, movedOut(true), false,
       notChosen, true, "item"},
      {"her Trash's files folder swapped for a link to a folder of the user's holding it",
       nothing,
       nothing,
       [this, &caseFolder](const QByteArray& inTrash, Befores& befores) {
         noteEntriesKept(inTrash, befores);
         const QByteArray files = trash() + "/files";
         const QByteArray mine = caseFolder() + "/mine";
         EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                             [&] {
                               const bool swapped = ::rename(files.constData(), mine.constData()) == 0 &&
                                                    ::symlink(mine.constData(), files.constData()) == 0;
                               return std::string(swapped ? "swapped" : std::strerror(errno));
                             }),
                   "swapped");
         return QByteArray();
       },
       false,
       "\t" + QByteArray(std::strerror(ELOOP)) + " (" + trash() + "/files)",
       false},
      {"a third user's folder in it, not empty",
       [](const QByteArray& item) {
         makeFolder(item + "/theirs");
         writeFile(item + "/theirs/inside", "theirs");
       },
       [](const QByteArray& item) { chownTree(item + "/theirs", kThirdUser, kThirdUser); },
       asItIs,
       true,
       "\t%t\t\t1 entry in it you cannot remove: %t/theirs",
       false},
      {"the user's own folder",
       nothing,
       [](const QByteArray& item) {
         ASSERT_EQ(::chown(item.constData(), kUser.uid, kUser.gid), 0);
         ASSERT_EQ(::chmod(item.constData(), 0755), 0);
       },
       [](const QByteArray& inTrash, Befores& befores) {
         noteEntriesKept(inTrash, befores);
         return QByteArray();
       },
       true,
       hisCannotGo,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++index;
    const QByteArray folder = caseFolder();
    const QByteArray item = folder + "/item";
    makeFolder(folder);
    makeFolder(item);
    makeFolder(item + "/his");
    writeFile(item + "/his/file", "his");
    c.plant(item);
    chownTree(item, kFormerOwner, kFormerOwner);
    ASSERT_EQ(::chmod(item.constData(), 0777), 0);
    ASSERT_EQ(::chown(folder.constData(), kUser.uid, kUser.gid), 0);
    c.settle(item);
    Befores befores;
    noteEntries(item, befores);
    const FileIdentity chosen = FileIdentity::of(item).value();
    const uid_t ownerBefore = ownerOf(item)->uid;
    const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(item);

    const OwnMove moved = usersOwnMove(item);
    ASSERT_EQ(moved.failure, "");
    const QByteArray inTrash = trash() + "/files/item";
    ASSERT_EQ(moved.path, inTrash);
    // Named only when it was another user's.
    EXPECT_EQ(moved.ownerBefore, ownerBefore == kUser.uid ? QByteArray("-") : QByteArray::number(ownerBefore));
    ASSERT_TRUE(moved.movedAt.has_value());
    EXPECT_LT(*scanned->began(), *moved.movedAt);
    QByteArray handed = c.pauseAfter ? QByteArray() : c.meanwhile(inTrash, befores);
    if (handed.isEmpty()) handed = inTrash;

    const SyscallPause::Outcome run = SyscallPause::run(
        helper(), c.pauseAfter ? c.pauseAfter : [](const SyscallPause::Call&) { return false; },
        [&] { c.meanwhile(inTrash, befores); }, handOverWordsFor(handed, chosen, *scanned, *moved.movedAt));
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;
    EXPECT_EQ(run.paused, c.pauseAfter != nullptr);
    QByteArray said = c.said;
    said.replace("%t", inTrash);
    QByteArray output = (c.handedOver ? "trashed\t" : "refused\t") + handed + said + '\n';
    if (!c.handedOver) output += "trevant-trash: cannot hand over " + handed + " in the Trash: " + said.mid(1) + '\n';
    EXPECT_EQ(run.output, output.toStdString());
    EXPECT_EQ(run.exitCode, c.handedOver ? 0 : 1);
    EXPECT_FALSE(handoverNoted(chosen)) << "nothing is left for a later run";

    // A refused item, and another object at its place, keep every owner.
    if (!c.handedOver) {
      for (auto& [identity, before] : befores) before.givable = false;
    }
    // A files folder the user swapped for a link goes back.
    const QByteArray files = trash() + "/files";
    char target[PATH_MAX];
    const ssize_t linked = ::readlink(files.constData(), target, sizeof target);
    if (linked > 0) {
      ASSERT_EQ(::unlink(files.constData()), 0);
      ASSERT_EQ(::rename(QByteArray(target, linked).constData(), files.constData()), 0);
    }
    std::vector<std::string> found;
    for (const QByteArray& name : namesIn(files)) breaches(files + '/' + name, befores, found);
    if (!c.outside.isEmpty()) breaches(folder + '/' + c.outside, befores, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    if (c.userEmpties) {
      EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
    } else {
      EXPECT_NE(emptyTheTrashAsTheUser(), "emptied") << "as the item's line said";
    }
    // Whatever a case left goes before the next one.
    clearTheTrash();
  }
}

// Whatever came into the item the user chose (another user's folder anyone
// may write in, in a folder of hers) after the scan began is no part of
// what she chose, whoever moved it there (a process of hers, holding no
// password, a third user, or its owner, his own closed folder, each
// through a way into the item kept from before) and whenever: in the very tick of the coarse clock the scan began
// in, before her own move into her Trash, between that
// move and the moment the application reads as its moment, before root's
// own move, or while root's helper is about to make it. Root's helper gives
// none of it (his private file, his folder anyone may write in holding one,
// a folder of hers holding one, his closed folder holding one: each stays as
// it was) and its line says so,
// as what stays another user's. The rest of the item becomes hers, she can
// empty her Trash, and nothing is left for a later run.
TEST_F(TrashHandover, WhatCameIntoTheItemAfterTheScanStaysWhoseItWas) {
  enum class When {
    atTheScansBeginning,
    beforeHerMove,
    betweenHerMoveAndItsMoment,
    beforeRootsMove,
    whileRootIsAboutToMoveIt
  };
  struct Brought {
    const char* name;
    // What is moved in, from a folder anyone may write in, and the first
    // entry of it the line names, below it.
    const char* entry;
    const char* firstKept;
    // Whether it is a folder of the user's, which only she may move.
    bool users;
    // Whether its owner moves it in himself (else a process of hers, or a
    // third user), and whether she cannot remove it then.
    bool byItsOwner = false;
  };
  const Brought broughts[] = {{"his private file", "secret", "", false},
                              {"his folder anyone may write in, holding his private file", "hisopen", "", false},
                              {"a folder of hers holding his private file", "hers", "/secret", true},
                              {"his closed folder holding his private file", "hisclosed", "", false, true}};
  const std::pair<When, const char*> whens[] = {
      {When::atTheScansBeginning, "in the very tick the scan began"},
      {When::beforeHerMove, "before her own move"},
      {When::betweenHerMoveAndItsMoment, "between her own move and the moment read as its"},
      {When::beforeRootsMove, "before root's move"},
      {When::whileRootIsAboutToMoveIt, "while root's helper is about to move it"}};
  const std::pair<uid_t, const char*> movers[] = {
      {kUser.uid, "by a process of hers"}, {kThirdUser, "by a third user"}, {kFormerOwner, "by its owner"}};
  int index = 0;
  for (const Brought& brought : broughts) {
    for (const auto& [when, whenName] : whens) {
      for (const auto& [mover, moverName] : movers) {
        if (brought.users && mover != kUser.uid) continue;
        if (brought.byItsOwner != (mover == kFormerOwner)) continue;
        SCOPED_TRACE(std::string(brought.name) + ", moved in " + whenName + ' ' + moverName);
        const QByteArray folder = at("came in " + QByteArray::number(++index));
        const QByteArray item = folder + "/item";
        makeFolder(folder);
        makeFolder(item);
        makeFolder(item + "/his");
        writeFile(item + "/his/file", "his");
        writeFile(item + "/file", "his");
        chownTree(item, kFormerOwner, kFormerOwner);
        ASSERT_EQ(::chmod(item.constData(), 0777), 0);
        // Where it comes from: a folder of the mover's anyone may write in,
        // or of the former owner's for a third user (his own open folder).
        const QByteArray from = folder + "/from";
        makeFolder(from);
        const QByteArray moved = from + '/' + brought.entry;
        const bool file = QByteArray(brought.entry) == "secret";
        const QByteArray secret = file ? moved : moved + "/secret";
        if (!file) makeFolder(moved);
        writeFile(secret, "his alone");
        chownTree(from, kFormerOwner, kFormerOwner);
        ASSERT_EQ(::chmod(secret.constData(), 0600), 0);
        if (brought.users) {
          ASSERT_EQ(::chown(moved.constData(), kUser.uid, kUser.gid), 0);
        }
        if (QByteArray(brought.entry) == "hisopen") {
          ASSERT_EQ(::chmod(moved.constData(), 0777), 0);
        }
        if (QByteArray(brought.entry) == "hisclosed") {
          ASSERT_EQ(::chmod(moved.constData(), 0700), 0);
        }
        if (mover == kUser.uid) {
          ASSERT_EQ(::chown(from.constData(), kUser.uid, kUser.gid), 0);
        }
        ASSERT_EQ(::chmod(from.constData(), 0777), 0);
        ASSERT_EQ(::chown(folder.constData(), kUser.uid, kUser.gid), 0);
        Befores befores;
        noteEntries(item, befores);
        noteEntriesKept(moved, befores);
        const FileIdentity chosen = FileIdentity::of(item).value();
        // The mover's way into the item, kept from before the scan (its
        // working folder, say).
        const FileDescriptor wayIn(::open(item.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(wayIn.valid());
        const auto bringIn = [&, mover = mover] { EXPECT_EQ(moveAs(mover, moved, wayIn.get(), brought.entry), "moved"); };
        FileMoment scanBegan = FileMoment::nextTick();
        if (when == When::atTheScansBeginning) {
          // A change made right after the scan began, in the same tick of
          // the coarse clock, is stamped with the scan's very moment; the
          // scan, reading the item after that, reads what came in too.
          bringIn();
          struct statx changed {};
          ASSERT_EQ(::statx(AT_FDCWD, (item + '/' + brought.entry).constData(), AT_SYMLINK_NOFOLLOW, STATX_CTIME,
                            &changed),
                    0);
          scanBegan = FileMoment::of(changed.stx_ctime);
        }
        const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::readSince(item, scanBegan);

        const QByteArray inTrash = trash() + "/files/item";
        const bool rootMoves = when == When::beforeRootsMove || when == When::whileRootIsAboutToMoveIt;
        SyscallPause::Outcome run;
        QByteArray handed = item;
        if (rootMoves) {
          if (when == When::beforeRootsMove) bringIn();
          const auto makesItsAsideFolder = [](const SyscallPause::Call& call) {
            return call.number == SYS_mkdirat && call.result == 0 && call.text(call.arguments[1]).starts_with(".trevant-aside");
          };
          run = SyscallPause::run(
              helper(),
              when == When::whileRootIsAboutToMoveIt ? std::function<bool(const SyscallPause::Call&)>(makesItsAsideFolder)
                                                     : [](const SyscallPause::Call&) { return false; },
              bringIn, wordsFor(item, scanned));
          EXPECT_EQ(run.paused, when == When::whileRootIsAboutToMoveIt);
        } else {
          if (when == When::beforeHerMove) bringIn();
          const OwnMove own = usersOwnMove(item, when == When::betweenHerMoveAndItsMoment ? std::function<void()>(bringIn)
                                                                                          : nullptr);
          ASSERT_EQ(own.failure, "");
          ASSERT_EQ(own.path, inTrash);
          ASSERT_TRUE(own.movedAt.has_value());
          handed = inTrash;
          run = SyscallPause::run(
              helper(), [](const SyscallPause::Call&) { return false; }, [] {},
              handOverWordsFor(inTrash, chosen, *scanned, *own.movedAt));
        }
        if (!run.failure.empty()) GTEST_SKIP() << run.failure;
        struct statx born {};
        const bool birthsKept = ::statx(AT_FDCWD, inTrash.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &born) == 0 &&
                                (born.stx_mask & STATX_BTIME);
        if (rootMoves && !birthsKept) {
          // The item's only time is its last change: it is refused whole.
          EXPECT_TRUE(run.output.starts_with(("refused\t" + item + "\tchanged since the scan\n").toStdString()))
              << run.output;
          for (auto& [identity, before] : befores) before.givable = false;
        } else {
          // His closed folder, not empty, is one she cannot remove either.
          const QByteArray kept = inTrash + '/' + brought.entry + brought.firstKept;
          const QByteArray said = brought.byItsOwner
                                      ? "\t\t1 entry in it you cannot remove: " + kept + keptForGood(kept, {})
                                      : keptForGood(kept);
          EXPECT_EQ(run.output, ("trashed\t" + handed + '\t' + inTrash + said + '\n').toStdString());
          EXPECT_EQ(run.exitCode, 0);
        }
        EXPECT_FALSE(handoverNoted(chosen)) << "nothing is left for a later run";
        std::vector<std::string> found;
        breaches(birthsKept || !rootMoves ? inTrash : item, befores, found);
        EXPECT_EQ(found, std::vector<std::string>{});
        EXPECT_EQ(emptyTheTrashAsTheUser() == "emptied", !brought.byItsOwner || (rootMoves && !birthsKept));
        clearTheTrash();
      }
    }
  }
}

// Root's helper killed right after each system call from the one that
// moves her folder into the user's Trash to its last, while it hands over
// a tree with a folder anyone may write in, a nested folder and a third
// user's file: once root moves something into that Trash again, from her
// folder or from any other, every entry that was hers and may change hands
// is the user's, nothing else changed owner, and no folder handed over is
// writable by anyone but the user (a run in her folder also clears what
// root had set aside there).
TEST_F(TrashHandover, AHelperKilledDuringTheHandoverLeavesTheNextRunToFinishIt) {
  killedAtEachCallFromTheMove({0755, false, true});
}

// The same for her folder anyone may write in, whose change time root's
// own move into the Trash stamps after the handover began: the next run
// knows it by its note, and finishes it.
TEST_F(TrashHandover, AHelperKilledDuringTheHandoverOfAnOpenItemLeavesTheNextRunToFinishIt) {
  killedAtEachCallFromTheMove({0777, false, true});
}

// The same for an item holding a folder root cannot take until the next
// run (immutable until then), so that the walk's end rewrites the note to
// name it: a kill at any call of that rewrite leaves the note whole, old or
// new, and the next run from another folder finishes it.
TEST_F(TrashHandover, AHelperKilledWhileItRewritesItsNoteLeavesTheNextRunToFinishIt) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  killedAtEachCallFromTheMove({0755, true, false});
}

// Root's helper killed once it made her folder the user's, before its walk
// ended: a process of the user's then moves the former owner's private
// file into the item. The next run into that Trash finishes the handover,
// and gives nothing that came into the item meanwhile.
TEST_F(TrashHandover, AWalkStoppedAndFinishedLaterGivesNothingThatCameInMeanwhile) {
  const QByteArray folder = at("stopped");
  makeFolder(folder);
  makeFolder(folder + "/item");
  makeFolder(folder + "/item/sub");
  writeFile(folder + "/item/sub/file", "hers");
  writeFile(folder + "/item/file", "hers");
  chownTree(folder, kFormerOwner, kFormerOwner);
  Befores befores;
  noteEntries(folder + "/item", befores);
  bool inTheTrash = false;
  const SyscallPause::Outcome killed = killedTrashingForTheUser(folder + "/item", [&](const SyscallPause::Call& call) {
    if (movesTo(call, "item")) inTheTrash = true;
    return inTheTrash && call.number == SYS_fchown && call.result == 0;
  });
  if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
  ASSERT_TRUE(killed.paused);
  const QByteArray inTrash = trash() + "/files/item";
  ASSERT_EQ(ownerOf(inTrash), kUser);
  userMovesHerSecretInto(inTrash, befores);

  EXPECT_EQ(breachesAfterTheNextRun(at("next"), inTrash, befores), std::vector<std::string>{});
  EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
}

// A process of the user's, holding no password, takes from root's helper
// the level it walks in a folder of hers inside the item: the moment root
// has listed a folder in it, she renames her folder and moves that one out
// of it, so that root cannot come back to what it had not yet seen there
// and leaves it to a later run, noted by inode number alone. She then gives
// her folder its name back and moves a folder of hers under one of the
// entries left: it holds his closed folder with his private file, which sat
// in her folder since before the scan. The next run into her Trash, from
// another folder, gives none of that: it is no part of what the scan read.
TEST_F(TrashHandover, WhatSheMovesUnderAnEntryLeftByALostLevelStaysItsOwners) {
  const QByteArray folder = at("lost level");
  const QByteArray item = folder + "/item";
  makeFolder(folder);
  makeFolder(item);
  writeFile(item + "/file", "his");
  makeFolder(item + "/users");
  for (int index = 0; index < 6; ++index) makeFolder(item + "/users/target" + QByteArray::number(index));
  chownTree(item, kFormerOwner, kFormerOwner);
  chownTree(item + "/users", kUser.uid, kUser.gid);
  // Her own folder outside the item, holding his closed folder and file.
  makeFolder(at("hers"));
  ASSERT_EQ(::chown(at("hers").constData(), kUser.uid, kUser.gid), 0);
  const QByteArray herOwn = at("hers/her own");
  makeFolder(herOwn);
  makeFolder(herOwn + "/his closed");
  writeFile(herOwn + "/his closed/secret", "his alone");
  chownTree(herOwn + "/his closed", kFormerOwner, kFormerOwner);
  ASSERT_EQ(::chmod((herOwn + "/his closed").constData(), 0700), 0);
  ASSERT_EQ(::chmod((herOwn + "/his closed/secret").constData(), 0600), 0);
  ASSERT_EQ(::chown(herOwn.constData(), kUser.uid, kUser.gid), 0);
  makeFolder(at("away"));
  chownTree(at("away"), kUser.uid, kUser.gid);
  Befores befores;
  noteEntries(item, befores);
  noteEntriesKept(herOwn, befores);

  const QByteArray inTrash = trash() + "/files/item";
  const std::string users = (inTrash + "/users").toStdString();
  std::string listed;
  const SyscallPause::Outcome run = trashForTheUser(
      item,
      [&](const SyscallPause::Call& call) {
        if (call.number != SYS_getdents64 || call.result != 0) return false;
        const std::string path = call.pathOf(call.arguments[0]);
        if (path.size() <= users.size() + 1 || path.compare(0, users.size() + 1, users + '/') != 0) return false;
        listed = path.substr(users.size() + 1);
        return true;
      },
      [&] {
        EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                            [&] {
                              const QByteArray moved = inTrash + "/users.moved";
                              const bool taken =
                                  ::rename((inTrash + "/users").constData(), moved.constData()) == 0 &&
                                  ::rename((moved + '/' + QByteArray::fromStdString(listed)).constData(),
                                           at("away/taken").constData()) == 0;
                              return std::string(taken ? "taken" : std::strerror(errno));
                            }),
                  "taken");
      });
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;
  ASSERT_TRUE(run.paused);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The entries left are named on the item's line, the first of them there.
  const QList<QByteArray> fields = QByteArray::fromStdString(run.output).trimmed().split('\t');
  ASSERT_GE(fields.size(), 4) << run.output;
  const qsizetype first = fields[3].indexOf(inTrash + "/users/");
  ASSERT_GE(first, 0) << run.output;
  const QByteArray leftName = fields[3].mid(first + inTrash.size() + 7).split(' ').first();
  ASSERT_TRUE(leftName.startsWith("target")) << run.output;

  EXPECT_EQ(runAsUser(kUser.uid, kUser.gid,
                      [&] {
                        const bool moved =
                            ::rename((inTrash + "/users.moved").constData(), (inTrash + "/users").constData()) == 0 &&
                            ::rename(herOwn.constData(), (inTrash + "/users/" + leftName + "/her own").constData()) == 0;
                        return std::string(moved ? "moved" : std::strerror(errno));
                      }),
            "moved");
  makeFolder(at("elsewhere"));
  EXPECT_EQ(breachesAfterTheNextRun(at("elsewhere/next"), inTrash, befores), std::vector<std::string>{});
  EXPECT_EQ(ownerOf(inTrash + "/users/" + leftName + "/her own/his closed/secret"), (Owner{kFormerOwner, kFormerOwner}));
  TempDir::removeTree(at("away").toStdString());
}

// Root's helper killed once it moved his folder into her Trash, before its
// walk went further, and its note lost with /run (a reboot): after the scan
// began, and before root's helper ran, he had moved his private file into a
// folder of the item. The next run in the item's own folder finds root's
// folder there and finishes the handover from what its record says the
// scan read: his private file stays his, the rest becomes hers, and nothing
// of root's is left beside where the item was.
TEST_F(TrashHandover, AKilledHandoverWhoseNoteIsLostGivesOnlyWhatItsRecordSaysTheScanRead) {
  const QByteArray folder = at("note lost");
  const QByteArray item = folder + "/item";
  makeFolder(folder);
  makeFolder(item);
  makeFolder(item + "/sub");
  writeFile(item + "/sub/file", "his");
  writeFile(item + "/file", "his");
  makeFolder(at("his elsewhere"));
  writeFile(at("his elsewhere/secret"), "his alone");
  chownTree(folder, kFormerOwner, kFormerOwner);
  chownTree(at("his elsewhere"), kFormerOwner, kFormerOwner);
  ASSERT_EQ(::chmod(at("his elsewhere/secret").constData(), 0600), 0);
  Befores befores;
  noteEntries(item, befores);
  const FileIdentity chosen = FileIdentity::of(item).value();
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(item);
  EXPECT_EQ(runAsUser(kFormerOwner, kFormerOwner,
                      [&] {
                        return std::string(::rename(at("his elsewhere/secret").constData(),
                                                    (item + "/sub/secret").constData()) == 0
                                               ? "moved"
                                               : std::strerror(errno));
                      }),
            "moved");
  noteEntriesKept(item + "/sub/secret", befores);

  const SyscallPause::Outcome killed = SyscallPause::runAndKill(
      helper(), [](const SyscallPause::Call& call) { return movesTo(call, "item"); }, wordsFor(item, scanned));
  if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
  ASSERT_TRUE(killed.paused);
  const QByteArray inTrash = trash() + "/files/item";
  ASSERT_EQ(FileIdentity::of(inTrash), chosen);
  ASSERT_TRUE(handoverNoted(chosen));
  ASSERT_EQ(::unlink(noteOf(chosen).constData()), 0) << "as a reboot empties /run";

  EXPECT_EQ(breachesAfterTheNextRun(folder + "/next", inTrash, befores), std::vector<std::string>{});
  EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "root's folder went with the handover it held";
  EXPECT_FALSE(handoverNoted(chosen));
  EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
}

// Root's helper killed right after it made the item the user's own move
// left in her Trash the user's, before its walk ended: a process of the
// user's had moved the former owner's private file into a folder of the
// item anyone may write in before root's helper ran, and moves another into
// the item, hers by then, once it is killed. The next run into that Trash,
// a move or the same handover asked again, finishes the handover from the
// moment of her move, not from when root's helper began, and gives nothing
// that came into the item since.
TEST_F(TrashHandover, AHandoverOfTheUsersOwnMoveKilledIsFinishedByTheNextRunAsItWas) {
  for (const bool askedAgain : {false, true}) {
    SCOPED_TRACE(askedAgain ? "the same handover asked again" : "a move into that Trash");
    Befores befores;
    const HandOver handOver =
        hisOpenFolderMovedByTheUser(at(askedAgain ? "own move killed, asked again" : "own move killed"), befores);
    ASSERT_EQ(handOver.failure, "");
    const FileIdentity& chosen = handOver.chosen;
    const std::string& words = handOver.words;
    const QByteArray inTrash = trash() + "/files/item";
    userMovesHerSecretInto(inTrash + "/open", befores);

    const SyscallPause::Outcome killed = SyscallPause::runAndKill(
        helper(),
        [&](const SyscallPause::Call& call) {
          return call.number == SYS_fchown && call.result == 0 && call.pathOf(call.arguments[0]) == inTrash.toStdString();
        },
        words);
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    ASSERT_EQ(ownerOf(inTrash), kUser);
    EXPECT_TRUE(handoverNoted(chosen)) << "left for the next run";
    userMovesHerSecretInto(inTrash, befores);

    if (askedAgain) {
      const SyscallPause::Outcome again = SyscallPause::run(
          helper(), [](const SyscallPause::Call&) { return false; }, [] {}, words);
      EXPECT_EQ(again.output, ("trashed\t" + inTrash + '\t' + inTrash + '\n').toStdString());
      std::vector<std::string> found;
      breaches(inTrash, befores, found);
      EXPECT_EQ(found, std::vector<std::string>{});
    } else {
      EXPECT_EQ(breachesAfterTheNextRun(at("next"), inTrash, befores), std::vector<std::string>{});
    }
    EXPECT_FALSE(handoverNoted(chosen));
    EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
    clearTheTrash();
  }
}

// Root's helper killed right after each system call from the first that
// changes anything to the last, while it hands over to the user what of an
// item her own rights moved into her Trash was another user's. Killed
// before its note of the handover is written whole, it has changed nothing
// in the item, and the next run into that Trash changes nothing there
// either: the item is his, as if root had never been asked. Killed at any
// later call, once root moves something into that Trash again, every entry
// that was his and may change hands is hers, nothing else changed owner,
// no folder of hers is writable by anyone else, and she can empty her
// Trash.
TEST_F(TrashHandover, AHandoverOfTheUsersOwnMoveKilledAtAnyCallIsFinishedByTheNextRun) {
  // Whether `call` puts the text of a handover's note, written whole, in
  // its place.
  const auto writesTheNote = [](const SyscallPause::Call& call) {
    return (call.number == SYS_renameat || call.number == SYS_renameat2) && call.result == 0 &&
           call.pathOf(call.arguments[2]) == "/run/trevant" && call.text(call.arguments[3]).starts_with("handover2-");
  };
  // How many calls a run left alone makes from its first change to its
  // last, and at which of them its note is whole.
  int calls = -1;
  int noteWhole = -1;
  {
    Befores befores;
    const HandOver whole = hisOpenFolderMovedByTheUser(at("own move whole"), befores);
    ASSERT_EQ(whole.failure, "");
    int seen = -1;
    const SyscallPause::Outcome run = SyscallPause::run(
        helper(),
        [&](const SyscallPause::Call& call) {
          if (seen < 0 && changesSomething(call)) seen = 0;
          if (seen >= 0) ++seen;
          if (seen >= 0 && changesSomething(call)) calls = seen;
          if (noteWhole < 0 && writesTheNote(call)) noteWhole = seen;
          return false;
        },
        [] {}, whole.words);
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GT(noteWhole, 0);
    ASSERT_GT(calls, noteWhole);
    std::vector<std::string> found;
    breaches(trash() + "/files/item", befores, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    EXPECT_EQ(emptyTheTrashAsTheUser(), "emptied");
  }
  eachPoint(calls, [&](int kill) {
    SCOPED_TRACE("killed after call " + std::to_string(kill) + " of " + std::to_string(calls));
    Befores befores;
    const QByteArray folder = at("own move killed " + QByteArray::number(kill));
    const HandOver handOver = hisOpenFolderMovedByTheUser(folder, befores);
    ASSERT_EQ(handOver.failure, "");
    int seen = -1;
    bool noteWritten = false;
    const SyscallPause::Outcome killed = SyscallPause::runAndKill(
        helper(),
        [&](const SyscallPause::Call& call) {
          if (seen < 0 && changesSomething(call)) seen = 0;
          if (seen >= 0 && writesTheNote(call)) noteWritten = true;
          return seen >= 0 && ++seen == kill;
        },
        handOver.words);
    // How many calls come before the note depends on the other notes the
    // run reads first (other test programs share the notes folder): what
    // this run's own calls did tells whether its note was whole, and a run
    // that ended before its kill handed the item over whole.
    const bool noted = noteWritten || !killed.paused;
    SCOPED_TRACE(noted ? "its note whole" : "before its note was whole");

    if (!noted) {
      for (auto& [identity, before] : befores) before.givable = false;
    }
    EXPECT_EQ(breachesAfterTheNextRun(folder + "/next", trash() + "/files/item", befores), std::vector<std::string>{});
    EXPECT_FALSE(handoverNoted(handOver.chosen));
    EXPECT_EQ(emptyTheTrashAsTheUser() == "emptied", noted);
    clearTheTrash();
  });
}

}  // namespace

// The user's own folder anyone may write in, holding another user's closed
// folder with a file, a third user's and one of root's, which her own rights
// moved into her Trash: root's helper, told whose entries in it she cannot
// remove, gives her what was that user's as the scan read it, and closes
// her folder to others; a third user's entries and root's keep their
// owners, and so do his closed folder he moved into hers after the scan and
// his private file a process of hers moved into her folder since. Told root, or herself, it gives nothing and changes
// nothing; told nobody, her item is only looked at.
TEST_F(TrashHandover, HerOwnFolderIsHandedOverOnlyFromTheOtherUserItHolds) {
  struct Case {
    const char* name;
    // The --former-owner word; none for none.
    std::optional<uid_t> formerOwner;
    bool hisGiven;
  };
  const Case cases[] = {
      {"from him", kFormerOwner, true},
      {"from root", 0, false},
      {"from herself", kUser.uid, false},
      {"from no one named", std::nullopt, false},
  };
  const Owner his{kFormerOwner, kFormerOwner};
  const Owner third{kThirdUser, kThirdUser};
  const Owner root{0, 0};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("hers" + QByteArray::number(++index));
    const QByteArray item = folder + "/item";
    for (const QByteArray& made : {folder, item, item + "/his", item + "/theirs", item + "/roots"}) makeFolder(made);
    for (const char* file : {"/his/file", "/theirs/file", "/roots/file", "/mine"}) writeFile(item + file, "someone's");
    chownTree(item + "/his", kFormerOwner, kFormerOwner);
    chownTree(item + "/theirs", kThirdUser, kThirdUser);
    for (const QByteArray& hers : {folder, item, item + "/mine"}) ASSERT_EQ(::chown(hers.constData(), kUser.uid, kUser.gid), 0);
    ASSERT_EQ(::chmod(item.constData(), 0777), 0);
    const FileIdentity chosen = FileIdentity::of(item).value();
    const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(item);
    // Once the scan read it, he moves his closed folder, holding his
    // private file since before the scan, into her folder anyone may write
    // in.
    const QByteArray closed = at("his place" + QByteArray::number(index)) + "/his closed";
    makeFolder(PathBytes::parentPath(closed));
    makeFolder(closed);
    writeFile(closed + "/secret", "his alone");
    chownTree(PathBytes::parentPath(closed), kFormerOwner, kFormerOwner);
    ASSERT_EQ(::chmod(closed.constData(), 0700), 0);
    ASSERT_EQ(::chmod((closed + "/secret").constData(), 0600), 0);
    const FileDescriptor intoHers(::open(item.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(moveAs(kFormerOwner, closed, intoHers.get(), "his closed"), "moved");
    const OwnMove moved = usersOwnMove(item);
    ASSERT_EQ(moved.failure, "");
    ASSERT_TRUE(moved.movedAt.has_value());
    const QByteArray inTrash = trash() + "/files/item";
    Befores befores;
    userMovesHerSecretInto(inTrash, befores);

    QList<QByteArray> words = QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trash(), "--expect",
                                                chosen.text()} +
                              ScannedBelow::words(*scanned) +
                              QList<QByteArray>{"--hand-over-since", moved.movedAt->text()};
    if (c.formerOwner) words << "--former-owner" << QByteArray::number(*c.formerOwner);
    words << "--" << inTrash;
    const SyscallPause::Outcome run = SyscallPause::run(
        helper(), [](const SyscallPause::Call&) { return false; }, [] {}, helperInput(words).toStdString());
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(QByteArray::fromStdString(run.output).left(int(inTrash.size() * 2 + 10)),
              "trashed\t" + inTrash + '\t' + inTrash + '\t')
        << "what she still cannot remove follows";

    const Owner givenHis = c.hisGiven ? kUser : his;
    for (const char* below : {"/his", "/his/file"}) EXPECT_EQ(ownerOf(inTrash + below), givenHis) << below;
    for (const char* below : {"/theirs", "/theirs/file"}) EXPECT_EQ(ownerOf(inTrash + below), third) << below;
    for (const char* below : {"/roots", "/roots/file"}) EXPECT_EQ(ownerOf(inTrash + below), root) << below;
    for (const char* below : {"", "/mine"}) EXPECT_EQ(ownerOf(inTrash + below), kUser) << below;
    EXPECT_EQ(ownerOf(inTrash + "/secret"), his) << "moved in since her move";
    for (const char* below : {"/his closed", "/his closed/secret"})
      EXPECT_EQ(ownerOf(inTrash + below), his) << below << ": moved in since the scan";
    struct stat status {};
    ASSERT_EQ(::lstat(inTrash.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.hisGiven ? 0755u : 0777u) << "closed to others once handed over";
    EXPECT_FALSE(handoverNoted(chosen)) << "nothing is left for a later run";
    clearTheTrash();
  }
}
