#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "files/FileMoment.h"
#include "operations/WarningMessage.h"

// An item the user's own rights moved into her Trash that holds what she
// cannot remove there, for the retry as root to make hers: asked for at the
// end of the run that moved it, and again at each Retry of the review until
// root has given what it may.
struct TrashHandOver {
  // The item's path in her Trash.
  QByteArray trashPath;
  // The change time her move stamped on it: nothing in it changed since is
  // handed over.
  FileMoment movedAt;
  // Whose entries in it are to be handed over: its owner before her move,
  // or for an item that was hers already, the other user whose entries in
  // it she cannot remove. Root takes the owner of an item that is still
  // another user's; one that is hers by then (an earlier retry gave it)
  // is walked for this user's entries again, so that every retry judges
  // the same entries alike.
  std::optional<uid_t> formerOwner;
  // What her own move said of it, which the row keeps until root has given
  // what it may.
  WarningMessage ownRemark;

  friend bool operator==(const TrashHandOver&, const TrashHandOver&) = default;
};
