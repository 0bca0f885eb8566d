#pragma once

#include <QByteArray>
#include <ctime>

// The text of a trash entry's info/NAME.trashinfo file.
namespace TrashInfoFile {
// `originalPath` is the item's absolute path for the home trash, or its path
// relative to the top folder of its file system for a trash there. The path
// is stored percent-encoded as raw bytes ('/' kept); the deletion date is
// local time without a zone, as YYYY-MM-DDThh:mm:ss.
QByteArray contents(const QByteArray& originalPath, std::time_t deletedAt);
}  // namespace TrashInfoFile
