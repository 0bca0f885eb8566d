/*
 * Turns the text of the desktop's folder settings into absolute paths. The text is parsed line by
 * line into a map from key to path, and a table supplies the key and the usual name of each
 * folder, the latter used when the map lacks the key. Reading the file is a separate step, so the
 * parsing works on any home and text. Paths stay bytes throughout, and trailing slashes are cut
 * from both the home and the values so that the two can be compared.
 */
#include "desktop/XdgUserDirs.h"

#include <QFile>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace {

struct UserDir {
  XdgUserDirs::Folder folder;
  const char* key;
  const char* defaultName;
};

// The rows must stand in the order of the Folder enum: folder() uses the enum's value as the index
// here, and folders() returns its paths in this order.
constexpr std::array<UserDir, 8> kUserDirs{{{XdgUserDirs::Folder::desktop, "XDG_DESKTOP_DIR", "Desktop"},
                                            {XdgUserDirs::Folder::documents, "XDG_DOCUMENTS_DIR", "Documents"},
                                            {XdgUserDirs::Folder::downloads, "XDG_DOWNLOAD_DIR", "Downloads"},
                                            {XdgUserDirs::Folder::music, "XDG_MUSIC_DIR", "Music"},
                                            {XdgUserDirs::Folder::pictures, "XDG_PICTURES_DIR", "Pictures"},
                                            {XdgUserDirs::Folder::publicShare, "XDG_PUBLICSHARE_DIR", "Public"},
                                            {XdgUserDirs::Folder::templates, "XDG_TEMPLATES_DIR", "Templates"},
                                            {XdgUserDirs::Folder::videos, "XDG_VIDEOS_DIR", "Videos"}}};

// Stops at one character, so the root "/" stays as it is.
QByteArray userDirWithoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

// The value of a line KEY="value", with "$HOME" at its start put for the
// home; none for comments and lines of another shape. The file allows only
// these two forms of value: "$HOME/relative" and "/absolute".
std::optional<std::pair<QByteArray, QByteArray>> parseUserDirLine(const QByteArray& line, const QByteArray& home) {
  const QByteArray trimmed = line.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith('#')) return std::nullopt;
  const qsizetype equals = trimmed.indexOf('=');
  if (equals <= 0) return std::nullopt;
  QByteArray value = trimmed.mid(equals + 1).trimmed();
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return std::nullopt;
  value = value.mid(1, value.size() - 2);
  // "$HOME" is five bytes long: with home "/home/ann", "$HOME/Music" becomes "/home/ann" followed
  // by "/Music".
  if (value.startsWith("$HOME")) {
    value = home + value.mid(5);
  } else if (!value.startsWith('/')) {
    return std::nullopt;
  }
  // Cutting the slashes makes "$HOME/" equal to the home itself, which folders() needs to see that
  // a folder is switched off.
  return std::make_pair(trimmed.left(equals).trimmed(), userDirWithoutTrailingSlashes(value));
}

// Every folder the text names, by key; a later line wins.
std::map<QByteArray, QByteArray> namedUserDirs(const QByteArray& home, const QByteArray& userDirsText) {
  std::map<QByteArray, QByteArray> named;
  for (const QByteArray& line : userDirsText.split('\n')) {
    if (auto entry = parseUserDirLine(line, home)) named[entry->first] = entry->second;
  }
  return named;
}

QByteArray userDirOf(const std::map<QByteArray, QByteArray>& named, const QByteArray& home, const UserDir& dir) {
  const auto found = named.find(dir.key);
  return found != named.end() ? found->second : home + '/' + dir.defaultName;
}

}  // namespace

namespace XdgUserDirs {

QByteArray folder(const QByteArray& home, const QByteArray& userDirsText, Folder which) {
  const QByteArray cleanHome = userDirWithoutTrailingSlashes(home);
  const UserDir& dir = kUserDirs[static_cast<size_t>(which)];
  return userDirOf(namedUserDirs(cleanHome, userDirsText), cleanHome, dir);
}

std::vector<QByteArray> folders(const QByteArray& home, const QByteArray& userDirsText) {
  const QByteArray cleanHome = userDirWithoutTrailingSlashes(home);
  const std::map<QByteArray, QByteArray> named = namedUserDirs(cleanHome, userDirsText);
  std::vector<QByteArray> result;
  for (const UserDir& dir : kUserDirs) {
    QByteArray path = userDirOf(named, cleanHome, dir);
    // A folder set to the home is switched off; listing it would pass the whole home off as one of
    // its folders.
    if (path != cleanHome) result.push_back(std::move(path));
  }
  return result;
}

QByteArray fileText(const QByteArray& configFolder) {
  QFile file(QFile::decodeName(userDirWithoutTrailingSlashes(configFolder) + "/user-dirs.dirs"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace XdgUserDirs
