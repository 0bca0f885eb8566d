/*
 * Looks up password entries with getpwuid_r, copies them into Qt values and answers from that
 * copy; each call asks the database anew. The home folder and login name fall back to the
 * environment, while recordedHomeFolderPath and userIdWithEntry report only what the database
 * holds. groupsOf uses the same lookup to turn a user id into the name that the group query needs.
 */
#include "platform/UserDatabase.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <vector>

namespace {

struct PasswordEntry {
  unsigned uid = 0;
  QString name;
  QString home;
  // The name's undecoded bytes, for getgrouplist: decoding and encoding again might not give the
  // same ones back.
  QByteArray rawName;
};

QString decoded(const char* text) { return text ? QFile::decodeName(QByteArray(text)) : QString(); }

std::optional<PasswordEntry> passwordEntry(uid_t uid = getuid()) {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // Without a suggestion, the six attempts run from 16384 to 16777216 bytes.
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
    // The strings of the entry point into buffer, so they are copied before it goes out of scope.
    return PasswordEntry{found->pw_uid, decoded(found->pw_name), decoded(found->pw_dir), QByteArray(found->pw_name)};
  }
  return std::nullopt;
}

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
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Goes in as the room available and comes back as the number of groups: 40 groups do not fit
    // in 32, so the next try has max(40, 64) = 64.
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

}  // namespace UserDatabase
