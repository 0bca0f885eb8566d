#include "platform/TransferFolders.h"

#include <QVariantList>
#include <mutex>

#include "platform/BackgroundWork.h"
#include "platform/TransferTemporary.h"
#include "platform/UserDefaults.h"

namespace {

// Paths are stored as bytes: a folder's name need not be text.
QVariantList storedFolders(const QList<QByteArray>& folders) {
  QVariantList stored;
  for (const QByteArray& folder : folders) stored.append(folder);
  return stored;
}

// What the last save that worked put first, and in which store: a run's
// items that tell the same folders cost one save.
std::mutex savedMutex;
const UserDefaults* savedStore = nullptr;
QList<QByteArray> savedFirst;

void sweepFolders(const QList<QByteArray>& folders) {
  // Each with the others as partners: a move's two sides lie in two of them.
  for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
}

// `list` with the folders past the limit that hold nothing of ours left
// out. One that cannot be opened (a drive unplugged, a folder renamed) may
// still hold a source set aside, and stays until a sweep can reach it.
QList<QByteArray> withinLimit(const QList<QByteArray>& list) {
  QList<QByteArray> kept = list.mid(0, TransferFolders::kLimit);
  for (qsizetype index = TransferFolders::kLimit; index < list.size(); ++index) {
    if (TransferTemporary::holdsEntriesOfOurs(list[index]).value_or(true)) kept.append(list[index]);
  }
  return kept;
}

}  // namespace

bool TransferFolders::remember(const QList<QByteArray>& folders) {
  std::lock_guard lock(savedMutex);
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  QList<QByteArray> list = recorded();
  if (savedStore == defaults.get() && savedFirst == folders && list.mid(0, folders.size()) == folders) return true;
  for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
    list.removeAll(*folder);
    list.prepend(*folder);
  }
  list = withinLimit(list);
  defaults->setValue(QString::fromLatin1(kKey), storedFolders(list));
  const bool saved = defaults->synchronize();
  savedStore = saved ? defaults.get() : nullptr;
  savedFirst = saved ? folders : QList<QByteArray>();
  return saved;
}

QList<QByteArray> TransferFolders::recorded() {
  const QVariant stored = UserDefaults::standard()->value(QString::fromLatin1(kKey));
  QList<QByteArray> folders;
  if (stored.typeId() != QMetaType::QVariantList) return folders;
  for (const QVariant& element : stored.toList()) {
    if (element.typeId() == QMetaType::QByteArray && !element.toByteArray().isEmpty())
      folders.append(element.toByteArray());
  }
  return folders;
}

void TransferFolders::sweepRecorded() { sweepFolders(recorded()); }

void TransferFolders::sweepRecordedInBackground() {
  // The list is read here, so that the pool's thread touches no settings.
  BackgroundWork::start([folders = recorded()] { sweepFolders(folders); });
}
