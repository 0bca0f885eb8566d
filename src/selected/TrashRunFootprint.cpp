/*
 * Lists the folders and info files that go with a run into the Trash, derived from the created
 * items by destination folder.
 */
#include "selected/TrashRunFootprint.h"

#include "runtime/PathBytes.h"

namespace {

QByteArray withoutTrailingSlash(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

// TRASH/info beside TRASH/files.
QByteArray infoFolderBeside(const QByteArray& filesFolder) {
  const QByteArray trash = PathBytes::parentPath(filesFolder);
  // A parent of "/" is dropped so that "/files" gives "/info" and not "//info".
  return (trash == "/" ? QByteArray() : trash) + "/info";
}

}  // namespace

namespace TrashRunFootprint {

MadeOnDisk of(const CreatedItemsMap& createdItems, const QList<QByteArray>& ownFolders) {
  MadeOnDisk made;
  for (auto it = createdItems.cbegin(); it != createdItems.cend(); ++it) {
    const QByteArray files = withoutTrailingSlash(it.key());
    const QByteArray info = infoFolderBeside(files);
    made.folders << files << info;
    // For the key /T/files/ and an item a.txt this adds /T/info/a.txt.trashinfo.
    for (const CopiedFileItem& item : it.value()) made.files << info + '/' + item.getName() + ".trashinfo";
  }
  for (const QByteArray& folder : ownFolders) {
    if (!folder.isEmpty()) made.folders << withoutTrailingSlash(folder);
  }
  return made;
}

}  // namespace TrashRunFootprint
