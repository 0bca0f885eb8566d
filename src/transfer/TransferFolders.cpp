#include "transfer/TransferFolders.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QVariantList>
#include <algorithm>
#include <mutex>

#include "files/CheckedFileSave.h"
#include "files/PrivateFolder.h"
#include "runtime/BackgroundWork.h"
#include "runtime/BuildInfo.h"
#include "settings/JsonValueCodec.h"
#include "settings/UserDefaults.h"
#include "transfer/TransferTemporary.h"

namespace {

// A folder of the list and the identity of the file system it was on when
// it was listed; none for one listed by an earlier version.
struct ListedFolder {
  QByteArray path;
  QByteArray fileSystem;

  bool operator==(const ListedFolder&) const = default;
};
using Listing = QList<ListedFolder>;

// The file system at `path` now: its statfs id where it has one (ext4 and
// most others derive it from the volume's own id, which stays the same
// across mounts), else its device; empty when it cannot be asked.
QByteArray fileSystemAt(const QByteArray& path) {
  struct statfs fileSystem {};
  struct stat status {};
  if (::statfs(path.constData(), &fileSystem) != 0 || ::stat(path.constData(), &status) != 0) return {};
  const auto& id = fileSystem.f_fsid.__val;
  if (id[0] != 0 || id[1] != 0)
    return "fsid:" + QByteArray::number(uint(id[0]), 16) + ':' + QByteArray::number(uint(id[1]), 16);
  return "dev:" + QByteArray::number(major(status.st_dev)) + ':' + QByteArray::number(minor(status.st_dev));
}

// Stored as bytes (a folder's name need not be text): a pair of the path
// and the file system's identity, or the bare path for a folder without.
QVariant stored(const ListedFolder& folder) {
  if (folder.fileSystem.isEmpty()) return folder.path;
  return QVariantList{folder.path, folder.fileSystem};
}

QVariantList storedList(const Listing& listing) {
  QVariantList list;
  for (const ListedFolder& folder : listing) list.append(stored(folder));
  return list;
}

Listing listingOf(const QVariant& value) {
  Listing listing;
  if (value.typeId() != QMetaType::QVariantList) return listing;
  for (const QVariant& element : value.toList()) {
    if (element.typeId() == QMetaType::QByteArray && !element.toByteArray().isEmpty()) {
      listing.append({element.toByteArray(), {}});
      continue;
    }
    const QVariantList pair = element.toList();
    if (element.typeId() == QMetaType::QVariantList && pair.size() == 2 && pair[0].typeId() == QMetaType::QByteArray &&
        pair[1].typeId() == QMetaType::QByteArray && !pair[0].toByteArray().isEmpty())
      listing.append({pair[0].toByteArray(), pair[1].toByteArray()});
  }
  return listing;
}

QList<QByteArray> pathsOf(const Listing& listing) {
  QList<QByteArray> paths;
  for (const ListedFolder& folder : listing)
    if (!paths.contains(folder.path)) paths.append(folder.path);
  return paths;
}

Listing listed(const QList<QByteArray>& folders) {
  Listing listing;
  for (const QByteArray& folder : folders) listing.append({folder, fileSystemAt(folder)});
  return listing;
}

// A note: a file of the notes folder holding a listing, written whole once
// and never changed, so that whoever saves what it holds may remove it.
struct Note {
  QString path;
  Listing listing;
};

QList<Note> readNotes() {
  QList<Note> notes;
  const QString folder = TransferFolders::notesFolder();
  if (!PrivateFolder::isOwnRealFolder(QFile::encodeName(folder))) return notes;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("note-*")}, QDir::Files | QDir::Hidden)) {
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isArray()) notes.append({file.fileName(), listingOf(JsonValueCodec::toVariant(document.array()))});
  }
  return notes;
}

// Writes a new note of `listing`: whether it stands whole.
bool writeNote(const Listing& listing) {
  const QString folder = TransferFolders::notesFolder();
  const int made = PrivateFolder::make(QFile::encodeName(folder));
  if ((made != 0 && made != EEXIST) || !PrivateFolder::isOwnRealFolder(QFile::encodeName(folder))) return false;
  const QString path = folder + QStringLiteral("/note-%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  const QJsonValue json = JsonValueCodec::toJson(storedList(listing));
  return CheckedFileSave::replaceFile(path, QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)).isEmpty();
}

// What the last save or note of this process that worked put first, and in
// which store: a run's items that tell the same folders cost one save.
std::mutex savedMutex;
const UserDefaults* savedStore = nullptr;
Listing savedFirst;

void sweepFolders(const QList<QByteArray>& folders) {
  // Each with the others as partners: a move's two sides lie in two of them.
  for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
}

// Whether `folder` may still hold what a sweep has to clear: it is at
// the file system it was listed with (or was listed without one) and holds
// an entry of ours, or it cannot be opened or read to its end.
bool mayHoldEntriesOfOurs(const ListedFolder& folder) {
  if (!folder.fileSystem.isEmpty() && fileSystemAt(folder.path) != folder.fileSystem) return true;
  return TransferTemporary::holdsEntriesOfOurs(folder.path).value_or(true);
}

// `listing` with the folders past the limit that hold nothing of ours left
// out.
Listing withinLimit(const Listing& listing) {
  Listing kept = listing.mid(0, TransferFolders::kLimit);
  for (qsizetype index = TransferFolders::kLimit; index < listing.size(); ++index) {
    if (mayHoldEntriesOfOurs(listing[index])) kept.append(listing[index]);
  }
  return kept;
}

// `listing` with `first` put first, in their order.
Listing withFirst(Listing listing, const Listing& first) {
  for (auto folder = first.crbegin(); folder != first.crend(); ++folder) {
    listing.removeAll(*folder);
    listing.prepend(*folder);
  }
  return listing;
}

// Whether `listing` holds `folders` well within the newest: a folder that
// another process's saves push past the limit meanwhile, before this run
// made its first entry there, would be dropped.
bool listsAmongNewest(const Listing& listing, const Listing& folders) {
  const Listing newest = listing.mid(0, TransferFolders::kLimit / 2);
  return std::all_of(folders.cbegin(), folders.cend(), [&newest](const ListedFolder& folder) { return newest.contains(folder); });
}

}  // namespace

bool TransferFolders::remember(const QList<QByteArray>& folders, QString* whyNot) {
  std::lock_guard lock(savedMutex);
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  const Listing wanted = listed(folders);
  const Listing listing = listingOf(defaults->value(QString::fromLatin1(kKey)));
  if (savedStore == defaults.get() && savedFirst == wanted && listing.mid(0, wanted.size()) == wanted) return true;
  // A save needs room, which the disk a move is to empty may not have.
  if (listsAmongNewest(listingOf(defaults->storedValue(QString::fromLatin1(kKey))), wanted)) return true;
  const QList<Note> notes = readNotes();
  Listing list = listing;
  for (const Note& note : notes) list = withFirst(list, note.listing);
  list = withinLimit(withFirst(list, wanted));
  defaults->setValue(QString::fromLatin1(kKey), storedList(list));
  bool recorded = defaults->synchronize();
  if (recorded) {
    for (const Note& note : notes) QFile::remove(note.path);
  } else {
    const std::optional<UserDefaults::SaveFailure> failure = defaults->lastSaveFailure();
    recorded = failure && failure->lackOfRoom && writeNote(wanted);
    if (!recorded && whyNot) *whyNot = failure ? failure->reason : QStringLiteral("the settings store was not saved");
  }
  savedStore = recorded ? defaults.get() : nullptr;
  savedFirst = recorded ? wanted : Listing();
  return recorded;
}

QList<QByteArray> TransferFolders::recorded() {
  Listing listing = listingOf(UserDefaults::standard()->value(QString::fromLatin1(kKey)));
  for (const Note& note : readNotes()) listing.append(note.listing);
  return pathsOf(listing);
}

void TransferFolders::sweepRecorded() { sweepFolders(recorded()); }

void TransferFolders::sweepRecordedInBackground() {
  // The list is read here, so that the pool's thread touches no settings.
  BackgroundWork::start([folders = recorded()] { sweepFolders(folders); });
}

QString TransferFolders::notesFolder() {
  const QString name = QString::fromLatin1(BuildInfo::kAppName) + QStringLiteral("-transfer-folders");
  const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  if (!runtime.isEmpty()) return runtime + QLatin1Char('/') + name;
  return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}
