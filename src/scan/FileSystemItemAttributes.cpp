#include "scan/FileSystemItemAttributes.h"

#include "files/FileTimestamps.h"

namespace {

// The dates are shown in local time.
QDateTime localDate(const std::optional<QDateTime>& date) { return date ? date->toLocalTime() : QDateTime(); }

}  // namespace

FileSystemItemAttributes FileSystemItemAttributes::fromPath(const QByteArray& path) {
  FileSystemItemAttributes attributes;
  const std::optional<FileTimestamps> times = FileTimestamps::read(path);
  if (!times) return attributes;  // errors leave all three dates null
  attributes.setFileModificationDate(localDate(times->modification));
  attributes.setLastAccessDate(localDate(times->lastAccess));
  attributes.setFileCreationDate(localDate(times->birth));
  return attributes;
}
