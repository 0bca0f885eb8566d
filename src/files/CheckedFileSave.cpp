/*
 * Writes through a QSaveFile until every byte is taken, and answers with an empty string for
 * success or the error's text, which tellsLackOfRoom can search.
 */
#include "files/CheckedFileSave.h"

#include <QSaveFile>
#include <cerrno>

namespace CheckedFileSave {

// A write cut short (the disk ran full part-way) is taken up again, which
// then fails with the reason.
QString replaceFile(const QString& path, const QByteArray& contents,
                    std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  if (permissions && !file.setPermissions(*permissions)) {
    // Read before cancelWriting(), which sets an error text of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  for (qint64 done = 0; done < contents.size();) {
    const qint64 written = file.write(contents.constData() + done, contents.size() - done);
    // Zero counts as a failure too: going on without progress would never end the loop.
    if (written <= 0) {
      const QString reason = written < 0 ? file.errorString() : QStringLiteral("nothing more could be written");
      file.cancelWriting();
      return reason;
    }
    done += written;
  }
  if (!file.flush() || !file.commit()) return file.errorString();
  return {};
}

bool tellsLackOfRoom(const QString& reason) {
  return reason.contains(qt_error_string(ENOSPC)) || reason.contains(qt_error_string(EDQUOT));
}

}  // namespace CheckedFileSave
