#include "desktop/OpenWindowPlaces.h"

#include "files/PrivateFolder.h"
#include "runtime/BuildInfo.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <optional>

namespace {

constexpr const char* kPlaceFilePrefix = "window-";
// A place is two numbers; anything longer is no place of ours.
constexpr qint64 kMaximumPlaceBytes = 64;

std::optional<QPoint> parsedPlace(const QByteArray& text) {
  const QList<QByteArray> numbers = text.trimmed().split(' ');
  if (numbers.size() != 2) return std::nullopt;
  bool xRead = false;
  bool yRead = false;
  const int x = numbers[0].toInt(&xRead);
  const int y = numbers[1].toInt(&yRead);
  if (!xRead || !yRead) return std::nullopt;
  return QPoint(x, y);
}

// The place in the file at `path` when an instance still holds it; a file
// nobody holds is removed.
std::optional<QPoint> livePlace(const QByteArray& path) {
  const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return std::nullopt;
  std::optional<QPoint> place;
  if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) {
    ::unlink(path.constData());
  } else if (errno == EWOULDBLOCK) {
    char buffer[kMaximumPlaceBytes + 1];
    const ssize_t length = ::pread(descriptor, buffer, kMaximumPlaceBytes, 0);
    if (length > 0 && length < kMaximumPlaceBytes) place = parsedPlace(QByteArray(buffer, length));
  }
  ::close(descriptor);
  return place;
}

// The places held in `folder` but for the file `ownName`; the files nobody
// holds go meanwhile.
QList<QPoint> livePlacesIn(const QString& folder, const QString& ownName) {
  QList<QPoint> places;
  const QStringList names =
      QDir(folder).entryList({QString::fromLatin1(kPlaceFilePrefix) + QLatin1Char('*')}, QDir::Files | QDir::System);
  for (const QString& name : names) {
    if (name == ownName) continue;
    if (const std::optional<QPoint> place = livePlace(QFile::encodeName(folder + QLatin1Char('/') + name))) {
      places.append(*place);
    }
  }
  return places;
}

// A new place file in this user's own folder `path`, made when missing, its
// name in `pattern`; -1 when there is none. The last instance to end takes
// the folder with it, perhaps just after it was found here: then it is
// made again.
int newPlaceFile(const QByteArray& path, QByteArray& pattern) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int made = PrivateFolder::make(path);
    if ((made != 0 && made != EEXIST) || !PrivateFolder::isOwnRealFolder(path)) return -1;
    pattern = path + '/' + kPlaceFilePrefix + "XXXXXX";
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
  }
  return -1;
}

}  // namespace

OpenWindowPlaces::OpenWindowPlaces(QString folder) : folder_(std::move(folder)) {
  const QByteArray path = QFile::encodeName(folder_);
  QByteArray pattern;
  const int descriptor = newPlaceFile(path, pattern);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::unlink(pattern.constData());
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  fileName_ = QFile::decodeName(pattern.mid(path.size() + 1));
}

OpenWindowPlaces::~OpenWindowPlaces() {
  if (descriptor_ < 0) return;
  ::unlink(QFile::encodeName(folder_ + QLatin1Char('/') + fileName_).constData());
  ::close(descriptor_);
  // The last instance leaves no folder behind (in the temporary folder no
  // session's end would take it): files nobody holds go first, and the
  // folder goes only when empty, so a running instance keeps it.
  livePlacesIn(folder_, QString());
  ::rmdir(QFile::encodeName(folder_).constData());
}

void OpenWindowPlaces::record(QPoint topLeft) {
  if (descriptor_ < 0) return;
  const QByteArray text = QByteArray::number(topLeft.x()) + ' ' + QByteArray::number(topLeft.y()) + '\n';
  // Cut first, so that a shorter text never ends in the old one's digits;
  // a reader in between finds nothing and skips the file this time.
  if (::ftruncate(descriptor_, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = ::pwrite(descriptor_, text.constData(), text.size(), 0);
}

QList<QPoint> OpenWindowPlaces::others() const {
  if (descriptor_ < 0) return {};
  return livePlacesIn(folder_, fileName_);
}

QString OpenWindowPlaces::defaultFolder() {
  const QString name = QString::fromLatin1(BuildInfo::kAppName) + QStringLiteral("-windows");
  const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  if (!runtime.isEmpty()) return runtime + QLatin1Char('/') + name;
  return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}
