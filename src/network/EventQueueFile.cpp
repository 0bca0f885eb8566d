/*
 * Stores a queue of text lines in a small file that is rewritten as a whole on each change.
 * append() and dropOldest() both read the current lines, alter the list and pass it to write(),
 * which applies the size limit and swaps in a new file by renaming it. Nothing is cached between
 * calls and there is no lock here, so callers must not let two changes overlap.
 */
#include "network/EventQueueFile.h"

#include "files/PrivateFolder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// write() may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped. A result of 0 counts as failure, or the loop might never end.
bool writeAll(int descriptor, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

EventQueueFile::EventQueueFile(QString folderPath, QString fileName)
    : folderPath_(std::move(folderPath)), filePath_(folderPath_ + QLatin1Char('/') + fileName) {}

QList<QByteArray> EventQueueFile::lines() const {
  QFile file(filePath_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  // The line break that ends the last line leaves an empty piece after the split, which is no
  // event.
  lines.removeAll(QByteArray());
  return lines;
}

bool EventQueueFile::append(const QByteArray& line) {
  QList<QByteArray> queued = lines();
  queued.append(line);
  return write(std::move(queued));
}

bool EventQueueFile::dropOldest(int count) {
  QList<QByteArray> queued = lines();
  queued.remove(0, std::min<qsizetype>(count, queued.size()));
  return write(std::move(queued));
}

bool EventQueueFile::write(QList<QByteArray> lines) const {
  // Cuts from the front: with 1001 lines, the oldest one goes.
  if (lines.size() > kMaxEvents) lines.remove(0, lines.size() - kMaxEvents);
  if (PrivateFolder::makePath(QFile::encodeName(folderPath_)) != 0) return false;
  const QByteArray target = QFile::encodeName(filePath_);
  const QByteArray temporary = target + ".new";
  ::unlink(temporary.constData());
  const int descriptor =
      ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return false;
  QByteArray bytes;
  for (const QByteArray& line : lines) bytes += line + '\n';
  // The data must reach the disk before the rename, or the queue's name could point at a file
  // whose contents were not yet stored.
  const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  ::close(descriptor);
  // Until the rename succeeds the old queue file is untouched, so a failure costs only the
  // temporary file.
  if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
    ::unlink(temporary.constData());
    return false;
  }
  return true;
}
