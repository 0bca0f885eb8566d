/*
 * Reads dates from a local file's timestamps and leaves the change of web addresses to UrlQuery.
 * The date functions all go through timestampsOf, which turns away addresses that are not local
 * files.
 */
#include "foundation/LastAccessDate.h"

#include "files/FileTimestamps.h"
#include "foundation/UrlQuery.h"

namespace {

std::optional<FileTimestamps> timestampsOf(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  return FileTimestamps::read(url.toLocalFile());
}

}  // namespace

namespace LastAccessDate {

std::optional<QDateTime> filesLastAccessDate(const QUrl& url) {
  std::optional<FileTimestamps> times = timestampsOf(url);
  if (!times) return std::nullopt;
  // This is the status-change time, which a write or a permission change moves and a plain read
  // does not.
  return times->statusChange;
}

std::optional<QDateTime> filesContentCreatedDate(const QUrl& url) {
  std::optional<FileTimestamps> times = timestampsOf(url);
  if (!times) return std::nullopt;
  return times->birth;
}

std::optional<QDateTime> fileLastOpenedDate(const QUrl& url) {
  return filesLastAccessDate(url);
}

QUrl URLByAddingRandomZAttribute(const QUrl& url) {
  return UrlQuery::byAddingRandomZAttribute(url);
}

}  // namespace LastAccessDate
