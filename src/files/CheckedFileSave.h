#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// How every file this program writes is saved: the new contents go into a
// hidden file beside it, which takes the file's name only once every byte
// was written and flushed. Unbuffered, so that a write the disk refuses
// fails at once: a buffered QSaveFile meets a full disk only in the flush
// its commit makes, and renames the short file over the old one all the
// same.
namespace CheckedFileSave {
// Replaces the file at `path` with `contents` whole, or leaves it as it
// was: empty when it was replaced, else the reason. `permissions`, when
// given, are the new file's.
QString replaceFile(const QString& path, const QByteArray& contents,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// Whether a reason a save gave says that the disk, or the user's quota on
// it, had no room for it.
bool tellsLackOfRoom(const QString& reason);
}  // namespace CheckedFileSave
