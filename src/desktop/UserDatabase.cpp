/*
 * Answers questions about accounts and groups through the C library's user and group database
 * calls. Single entries come from the reentrant lookups, retried with larger buffers and copied
 * into values of our own; questions over all accounts go through one locked walk. A failed single
 * lookup and a missing entry look alike to callers: both end as no value, the environment's value,
 * the bare number or the given group alone. No answer is kept here, so each call asks again.
 */
#include "desktop/UserDatabase.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>
#include <vector>

namespace {

// Owns copies of what getpwuid_r returned. rawName keeps the name's bytes undecoded, for
// getgrouplist and for comparing with group names.
struct PasswordEntry {
  unsigned uid = 0;
  gid_t gid = 0;
  QString name;
  QString home;
  QByteArray rawName;
};

QString decoded(const char* text) { return text ? QFile::decodeName(QByteArray(text)) : QString(); }

// Tries six sizes, each four times the last: from 16384 bytes that reaches 16 MiB before giving
// up. An error and an unknown uid both give none.
std::optional<PasswordEntry> passwordEntry(uid_t uid = getuid()) {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  size_t bufferSize = suggested > 0 ? static_cast<size_t>(suggested) : 16384;
  // The entry may not fit the suggested size; grow until it does.
  for (int attempt = 0; attempt < 6; ++attempt, bufferSize *= 4) {
    std::vector<char> buffer(bufferSize);
    passwd entry{};
    passwd* found = nullptr;
    int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) {
      continue;
    }
    if (error != 0 || found == nullptr) {
      return std::nullopt;
    }
    // The strings of found point into buffer, which goes at the end of this pass, so they are
    // copied here.
    return PasswordEntry{found->pw_uid, found->pw_gid, decoded(found->pw_name), decoded(found->pw_dir), QByteArray(found->pw_name)};
  }
  return std::nullopt;
}

// The group `gid`'s name and listed members; none when it has no entry.
std::optional<std::vector<QByteArray>> groupNameAndMembers(gid_t gid) {
  for (size_t bufferSize = 16384; bufferSize <= 16384 * 256; bufferSize *= 4) {
    std::vector<char> buffer(bufferSize);
    group entry{};
    group* found = nullptr;
    const int error = getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) continue;
    if (error != 0 || found == nullptr) return std::nullopt;
    // The group's name stands first, so a returned vector is never empty and callers may take
    // front(); the members follow from index 1.
    std::vector<QByteArray> nameAndMembers{QByteArray(found->gr_name)};
    for (char** member = found->gr_mem; member && *member; ++member) nameAndMembers.emplace_back(*member);
    return nameAndMembers;
  }
  return std::nullopt;
}

// Walks the database's accounts until `visit` answers true, under a lock of
// ours: its walk has one cursor per process.
void walkAccounts(const std::function<bool(const passwd&)>& visit) {
  // visit runs with this lock held, so it must not start another walk. It must also copy any
  // string it keeps, as the next entry is read into the same buffer.
  static std::mutex walking;
  std::lock_guard guard(walking);
  std::vector<char> buffer(16384);
  setpwent();
  for (;;) {
    passwd entry{};
    passwd* next = nullptr;
    const int error = getpwent_r(&entry, buffer.data(), buffer.size(), &next);
    if (error == ERANGE) {
      buffer.resize(buffer.size() * 4);
      continue;
    }
    if (error != 0 || next == nullptr || visit(*next)) break;
  }
  endpwent();
}

// Whether an account other than `uid` has `gid` as its primary group.
bool otherAccountHasPrimaryGroup(uid_t uid, gid_t gid) {
  bool found = false;
  walkAccounts([&](const passwd& account) {
    // Overwritten for each account, but the walk stops at the first match, so the last value is
    // the answer.
    found = account.pw_gid == gid && account.pw_uid != uid;
    return found;
  });
  return found;
}

// The first user id that login.defs (UID_MIN) gives people's accounts on
// Debian and most distributions, and the id of nobody.
constexpr uid_t kFirstPersonUid = 1000;
constexpr uid_t kNobodyUid = 65534;

QString orEnvironment(QString value, const char* variable) {
  if (value.isEmpty()) value = QFile::decodeName(qgetenv(variable));
  return value;
}

}  // namespace

namespace UserDatabase {

QString homeFolderPath() {
  const std::optional<PasswordEntry> entry = passwordEntry();
  return orEnvironment(entry ? entry->home : QString(), "HOME");
}

std::optional<QString> recordedHomeFolderPath() {
  const std::optional<PasswordEntry> entry = passwordEntry();
  if (!entry || entry->home.isEmpty()) return std::nullopt;
  return entry->home;
}

QString userName() {
  const std::optional<PasswordEntry> entry = passwordEntry();
  return orEnvironment(entry ? entry->name : QString(), "USER");
}

std::optional<unsigned> userIdWithEntry() {
  const std::optional<PasswordEntry> entry = passwordEntry();
  if (!entry) return std::nullopt;
  return entry->uid;
}

std::vector<gid_t> groupsOf(uid_t uid, gid_t gid) {
  const std::optional<PasswordEntry> entry = passwordEntry(uid);
  if (!entry || entry->rawName.isEmpty()) return {gid};
  std::vector<gid_t> groups(32);
  // Each retry at least doubles the room, so the eighth call offers 4096 groups or more; if that
  // is still too small, the primary group alone is returned.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int count = static_cast<int>(groups.size());
    if (getgrouplist(entry->rawName.constData(), gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<size_t>(count));
      return groups;
    }
    // Too small: count now says how many there are.
    groups.resize(static_cast<size_t>(std::max(count, static_cast<int>(groups.size()) * 2)));
  }
  return {gid};
}

std::vector<QString> peoplesHomeFolderPaths() {
  std::vector<QString> homes;
  walkAccounts([&](const passwd& account) {
    if (account.pw_uid >= kFirstPersonUid && account.pw_uid != kNobodyUid && account.pw_dir && *account.pw_dir) {
      homes.push_back(decoded(account.pw_dir));
    }
    return false;
  });
  return homes;
}

QString groupName(gid_t gid) {
  const std::optional<std::vector<QByteArray>> nameAndMembers = groupNameAndMembers(gid);
  return nameAndMembers ? QFile::decodeName(nameAndMembers->front()) : QString::number(gid);
}

// The walk over the accounts is the costliest check and comes last. For user "ann" with primary
// group 1000, a group 1000 named "ann" that lists nobody or just "ann" passes; one that also lists
// "bob", or is another account's primary group, gives none.
std::optional<gid_t> privateGroupOf(uid_t uid) {
  const std::optional<PasswordEntry> entry = passwordEntry(uid);
  if (!entry || entry->rawName.isEmpty()) return std::nullopt;
  const std::optional<std::vector<QByteArray>> nameAndMembers = groupNameAndMembers(entry->gid);
  if (!nameAndMembers || nameAndMembers->front() != entry->rawName) return std::nullopt;
  const bool othersListed = std::any_of(nameAndMembers->begin() + 1, nameAndMembers->end(),
                                        [&](const QByteArray& member) { return member != entry->rawName; });
  if (othersListed || otherAccountHasPrimaryGroup(uid, entry->gid)) return std::nullopt;
  return entry->gid;
}

}  // namespace UserDatabase
