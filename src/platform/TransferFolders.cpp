#include "platform/TransferFolders.h"

#include <QVariantList>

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

void sweepFolders(const QList<QByteArray>& folders) {
  for (const QByteArray& folder : folders) TransferTemporary::sweep(folder);
}

}  // namespace

void TransferFolders::remember(const QByteArray& folder) {
  QList<QByteArray> folders = recorded();
  // Every item of a run may tell the same folder: saved once.
  if (!folders.isEmpty() && folders.first() == folder) return;
  folders.removeAll(folder);
  folders.prepend(folder);
  if (folders.size() > kLimit) folders.resize(kLimit);
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  defaults->setValue(QString::fromLatin1(kKey), storedFolders(folders));
  defaults->synchronize();
}

QList<QByteArray> TransferFolders::recorded() {
  const QVariant stored = UserDefaults::standard()->value(QString::fromLatin1(kKey));
  QList<QByteArray> folders;
  if (stored.typeId() != QMetaType::QVariantList) return folders;
  for (const QVariant& element : stored.toList()) {
    if (folders.size() == kLimit) break;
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
