#include "platform/UserDatabase.h"

#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <vector>

namespace {

struct PasswordEntry {
  unsigned uid = 0;
  QString name;
  QString home;
};

QString decoded(const char* text) { return text ? QFile::decodeName(QByteArray(text)) : QString(); }

std::optional<PasswordEntry> passwordEntry() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  size_t bufferSize = suggested > 0 ? static_cast<size_t>(suggested) : 16384;
  // The entry may not fit the suggested size; grow until it does.
  for (int attempt = 0; attempt < 6; ++attempt, bufferSize *= 4) {
    std::vector<char> buffer(bufferSize);
    passwd entry{};
    passwd* found = nullptr;
    int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) {
      continue;
    }
    if (error != 0 || found == nullptr) {
      return std::nullopt;
    }
    return PasswordEntry{found->pw_uid, decoded(found->pw_name), decoded(found->pw_dir)};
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

}  // namespace UserDatabase
