/*
 * Turns the text of a user-dirs file into folder paths. The one-argument overload reads the file
 * and passes its text to the other, which parses it line by line into a map and then walks a fixed
 * table, so the result follows the table's order and not the file's. The home and the parsed
 * values lose their trailing slashes first, which lets a plain byte comparison find a folder that
 * is the home itself.
 */
#include "platform/XdgUserDirs.h"

#include <QFile>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace {

struct UserDir {
  const char* key;
  const char* defaultName;
};

constexpr std::array<UserDir, 8> kUserDirs{{{"XDG_DESKTOP_DIR", "Desktop"},
                                            {"XDG_DOCUMENTS_DIR", "Documents"},
                                            {"XDG_DOWNLOAD_DIR", "Downloads"},
                                            {"XDG_MUSIC_DIR", "Music"},
                                            {"XDG_PICTURES_DIR", "Pictures"},
                                            {"XDG_PUBLICSHARE_DIR", "Public"},
                                            {"XDG_TEMPLATES_DIR", "Templates"},
                                            {"XDG_VIDEOS_DIR", "Videos"}}};

// A lone "/" survives: "/a//" becomes "/a", while "/" stays "/".
QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

// The value of a line KEY="value", with "$HOME" at its start put for the
// home; none for comments and lines of another shape. The file allows only
// these two forms of value: "$HOME/relative" and "/absolute".
std::optional<std::pair<QByteArray, QByteArray>> parseLine(const QByteArray& line, const QByteArray& home) {
  const QByteArray trimmed = line.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith('#')) return std::nullopt;
  const qsizetype equals = trimmed.indexOf('=');
  // Covers both a missing sign (-1) and an empty key (0).
  if (equals <= 0) return std::nullopt;
  QByteArray value = trimmed.mid(equals + 1).trimmed();
  // The size check keeps a single quote mark from counting as both the opening and the closing
  // one.
  if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return std::nullopt;
  value = value.mid(1, value.size() - 2);
  if (value.startsWith("$HOME")) {
    value = home + value.mid(5);
  } else if (!value.startsWith('/')) {
    return std::nullopt;
  }
  return std::make_pair(trimmed.left(equals).trimmed(), withoutTrailingSlashes(value));
}

}  // namespace

namespace XdgUserDirs {

std::vector<QByteArray> folders(const QByteArray& home, const QByteArray& userDirsText) {
  const QByteArray cleanHome = withoutTrailingSlashes(home);
  std::map<QByteArray, QByteArray> named;
  for (const QByteArray& line : userDirsText.split('\n')) {
    // A key given twice keeps its last valid value; a line that does not parse leaves an earlier
    // value standing.
    if (auto entry = parseLine(line, cleanHome)) named[entry->first] = entry->second;
  }
  std::vector<QByteArray> result;
  for (const UserDir& dir : kUserDirs) {
    auto found = named.find(dir.key);
    QByteArray path = found != named.end() ? found->second : cleanHome + '/' + dir.defaultName;
    // With home "/home/u", the value "$HOME/" has become "/home/u" by now and is dropped.
    if (path != cleanHome) result.push_back(path);
  }
  return result;
}

std::vector<QByteArray> folders(const QByteArray& home) {
  QFile file(QFile::decodeName(withoutTrailingSlashes(home) + "/.config/user-dirs.dirs"));
  QByteArray text;
  if (file.open(QIODevice::ReadOnly)) text = file.readAll();
  return folders(home, text);
}

}  // namespace XdgUserDirs
