/*
 * Joins the percent-encoded path and the local deletion date into the text of one entry; writing
 * it out is left to the caller.
 */
#include "trash/TrashInfoFile.h"

namespace TrashInfoFile {

QByteArray contents(const QByteArray& originalPath, std::time_t deletedAt) {
  std::tm local{};
  localtime_r(&deletedAt, &local);
  char date[32];
  // A four-digit year gives 19 characters, well inside the 32; a date that did not fit would give
  // length 0.
  const size_t length = std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") + "\nDeletionDate=" + QByteArray(date, length) +
         "\n";
}

}  // namespace TrashInfoFile
