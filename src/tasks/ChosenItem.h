#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>
#include <utility>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "rootfiles/ScannedEntries.h"

// An item handed to root: its path, and which file-system object the user
// chose at that path. Root acts only on that object; whatever else stands at
// the path by then is left alone. With the scan's word on it, the object must
// also be in the folder the scan read it in, and both must have been made
// before the scan began.
struct ChosenItem {
  ChosenItem() = default;
  ChosenItem(QByteArray chosenPath, FileIdentity chosenIdentity, std::optional<FileIdentity> scannedFolder = std::nullopt,
             std::optional<FileMoment> began = std::nullopt)
      : path(std::move(chosenPath)), identity(chosenIdentity), folder(scannedFolder), scanBegan(began) {}

  QByteArray path;
  FileIdentity identity;
  std::optional<FileIdentity> folder;
  std::optional<FileMoment> scanBegan;
  // For an item the user's own rights already moved into her Trash (its
  // path is then its path there): root hands over to her what of it was
  // its owner's and has not changed since this moment, and moves nothing.
  std::optional<FileMoment> handOverSince = {};
  // With it, whose entries in it are handed over: the item's owner before
  // her move, or for an item that was hers already, the other user whose
  // entries she cannot remove (root takes none but his).
  std::optional<uid_t> formerOwner = {};
  // What the scan read below the item: of what root gives her, only that,
  // as the scan read it (none: nothing below the item).
  std::shared_ptr<const ScannedEntries> scannedEntries = {};

  friend bool operator==(const ChosenItem&, const ChosenItem&) = default;
};

using ChosenItems = QList<ChosenItem>;
