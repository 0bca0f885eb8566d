/*
 * Opens the folder, lets a DirectoryReader walk the descriptor, and closes the descriptor here on
 * each path that opened it. A folder that cannot be opened gives the same answer as an empty one,
 * so callers cannot tell the two apart.
 */
#include "files/FolderListing.h"

#include <unistd.h>

#include "files/DirectoryReader.h"

namespace FolderListing {

std::vector<QByteArray> names(const QByteArray& folder) {
  std::vector<QByteArray> result;
  const int fd = DirectoryReader::openFolderPath(std::string_view(folder.constData(), folder.size()),
                                                 DirectoryReader::FinalLink::followed);
  if (fd < 0) return result;
  DirectoryReader reader(16 * 1024);
  reader.begin(fd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) result.emplace_back(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
  ::close(fd);
  return result;
}

bool hasEntries(const QByteArray& folder) {
  const int fd = DirectoryReader::openFolderPath(std::string_view(folder.constData(), folder.size()),
                                                 DirectoryReader::FinalLink::followed);
  if (fd < 0) return false;
  DirectoryReader reader(4 * 1024);
  reader.begin(fd);
  DirectoryReader::Entry entry{};
  // One entry settles the question, so a large folder is not walked to its end.
  const bool found = reader.next(entry);
  ::close(fd);
  return found;
}

}  // namespace FolderListing
