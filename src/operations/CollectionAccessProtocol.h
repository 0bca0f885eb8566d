#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <optional>

#include "operations/CollectionAction.h"
#include "scan/CopiedFileItem.h"

class FileSystemItem;
class OperationsManager;

// Copied or moved items by the folder that now holds them.
using CreatedItemsMap = QMap<QByteArray, QList<CopiedFileItem>>;

// What the operations model asks of the Selected list that owns the run.
// Every call comes on the main thread.
class CollectionAccessProtocol {
 public:
  virtual ~CollectionAccessProtocol() = default;
  virtual void operationModelShowUI(OperationsManager& model) = 0;
  virtual void operationModelDidStartAction(CollectionAction action) = 0;
  // The folder that receives the items: the user's Trash for remove, the
  // folder the user picks for move and copy; none when the user cancels.
  virtual std::optional<QByteArray> askDestinationFolderForAction(CollectionAction action) = 0;
  virtual void updateOnOperationComplete(const CreatedItemsMap& createdItems, const QList<QByteArray>& removedPaths,
                                         const QList<QByteArray>& processedPaths) = 0;
  virtual void setSelected(bool selected, FileSystemItem& item) = 0;
  virtual void operationModelDidFinishWithUI(bool withUI) = 0;
};
