#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "rootfiles/ChosenEntry.h"

// The words root's helpers (trevant-trash, trevant-remove) are handed:
// options, each at most once and each followed by its value, then the
// paths, after a "--" when a path could start with "-".
struct HelperWords {
  // Which helper reads them: only trevant-trash takes --gid, --home-trash,
  // --scanned, --hand-over-since and --former-owner.
  enum class Helper {
    trash,
    remove
  };

  // The user acted for, whose links may be followed besides root's.
  std::optional<uid_t> uid;
  std::optional<gid_t> gid;
  // An absolute path.
  std::optional<QByteArray> homeTrash;
  std::optional<FileIdentity> expected;
  // With --scan-began, and --scanned (only trevant-trash: what the scan
  // read below the item, ScannedEntries::inodesText), what may be given.
  ChosenEntry::Scan scan;
  // Only trevant-trash, acting for a user: the chosen item is already in
  // her Trash, moved there by her own rights, and what of it was its
  // owner's and has not changed since this moment is handed over to her.
  std::optional<FileMoment> handOverSince;
  // Only with --hand-over-since: for an item that was hers already, the
  // other user whose entries in it are handed over.
  std::optional<uid_t> formerOwner;
  std::vector<QByteArray> paths;

  // The words, or none when they are malformed: an option the helper does
  // not take, an option given twice or without its value, a bad value,
  // --expect-folder or --scan-began without --expect, --scanned without
  // --scan-began, --hand-over-since
  // without --expect and the three options of the user acted for,
  // --former-owner without --hand-over-since, or no
  // --expect where it is required (acting for another user, or as root).
  // How many paths and which other options go together is the helper's own
  // to check.
  static std::optional<HelperWords> parse(const std::vector<std::string>& words, Helper helper);
};
