/*
 * Names task folders and removes those left behind. The two halves depend on one layout: freshName
 * puts the mark straight after the prefix, and sweep cuts the prefix off to ask whether that mark
 * is stale.
 */
#include "tasks/TaskFolders.h"

#include <QDir>
#include <QFile>

#include "files/PrivateFolder.h"
#include "runtime/BackgroundWork.h"
#include "tasks/TempFileManager.h"
#include "transfer/TransferTemporary.h"

namespace TaskFolders {

QString freshName() { return QLatin1String(kPrefix) + QString::fromLatin1(TransferTemporary::makeMark()); }

int sweep(const QString& folder) {
  int removed = 0;
  const QStringList names = QDir(folder).entryList({QLatin1String(kPrefix) + '*'},
                                                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const QByteArray mark = QFile::encodeName(name.mid(qsizetype(qstrlen(kPrefix))));
    const QString path = folder + '/' + name;
    if (!TransferTemporary::isStaleMark(std::string_view(mark.constData(), size_t(mark.size())))) continue;
    // The ownership and real-folder test must precede the recursive removal. A folder removed only
    // in part is not counted.
    if (PrivateFolder::isOwnRealFolder(QFile::encodeName(path)) && QDir(path).removeRecursively()) ++removed;
  }
  return removed;
}

void sweepStandardInBackground() {
  BackgroundWork::start([] { sweep(TempFileManager::standard().temporaryFolder()); });
}

}  // namespace TaskFolders
