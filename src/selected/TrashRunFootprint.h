#pragma once

#include <QByteArray>
#include <QList>

#include "operations/CollectionAccessProtocol.h"
#include "scan/MadeOnDisk.h"

// What a run that moved items to a Trash made beside them. Each item that
// went to TRASH/files/NAME left TRASH/info/NAME.trashinfo, and the run made
// the folders on the way (TRASH, files/, info/, and those above) when the
// Trash did not exist yet. `ownFolders` are the application's own folders a
// retry as root may have made on its first use.
namespace TrashRunFootprint {
MadeOnDisk of(const CreatedItemsMap& createdItems, const QList<QByteArray>& ownFolders);
}  // namespace TrashRunFootprint
