#pragma once

#include <time.h>

#include <QByteArray>
#include <optional>

// The access and modification times of an entry, read to be given back
// later: to the same entry under another name, where a rename sets times of
// its own (fusefat stamps a renamed file with the rename's), or to its copy.
class EntryTimes {
 public:
  EntryTimes(const struct timespec& accessed, const struct timespec& modified) : times_{accessed, modified} {}

  // Those of the entry `name` of `folderFd`, not following a link; none
  // where they cannot be read.
  static std::optional<EntryTimes> of(int folderFd, const char* name);
  // The same, read before the entry is renamed, where a rename on its file
  // system may set them (FileSystemQuirks::renameMaySetTimes), to be given
  // back to it under its new name; none elsewhere.
  static std::optional<EntryTimes> beforeRename(int folderFd, const char* name);
  // Gives them to the entry `name` of `folderFd`, not following a link: 0,
  // or errno.
  int giveTo(int folderFd, const char* name) const;

  const struct timespec& accessed() const { return times_[0]; }
  const struct timespec& modified() const { return times_[1]; }

  // As a record keeps them: "<access s>.<ns>,<modification s>.<ns>".
  QByteArray text() const;
  // Those `text` keeps; none when it is not such a text.
  static std::optional<EntryTimes> fromText(const QByteArray& text);

 private:
  EntryTimes() = default;

  struct timespec times_[2]{};
};
