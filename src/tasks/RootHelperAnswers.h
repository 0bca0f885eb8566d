#pragma once

#include <QByteArray>
#include <QHash>
#include <optional>

// What root's helper programs (trevant-trash, trevant-remove) said of each
// path they were handed, read from a task's output: one tab-separated line
// per path,
//   trashed <path> <path in the Trash>
//   trashed <path> <path in the Trash> <what in it is still another user's>
//   trashed <path> <path in the Trash> <that, or nothing> <what else in it
//           the user cannot remove>
//   trashed <path> <path in the Trash> <that, or nothing> <that, or
//           nothing> <what in it stays another user's for good>
//   removed <path>
//   partly-removed <path> <what stays, and why>
//   refused <path> <reason>
// each field written on one line as StandInText writes it. Anything else in
// the output (the explanations on standard error) is not an answer. A path
// the output says nothing of has no answer: its helper never finished it.
class RootHelperAnswers {
 public:
  struct Answer {
    enum class Kind {
      trashed,
      removed,
      // Part of it went, the rest stayed: not done, whatever went.
      partlyRemoved,
      refused
    };
    Kind kind;
    // The path in the Trash, or the reason (for a partial removal, what
    // stays); empty for a removal.
    QByteArray detail;
    // What in an item trashed is still another user's (the handover of
    // what root moved to the user did not finish, and asking again may
    // finish it), in the helper's words; empty when it all went to the
    // user.
    QByteArray notHandedOver = {};
    // What else in an item trashed the user cannot remove (another user's
    // entries she may not take out of their folder), in the helper's
    // words; empty when nothing.
    QByteArray unremovable = {};
    // What in an item trashed stays another user's for good, the scan that
    // chose it not having read it as it is now (moved in, changed or never
    // read): asking again changes nothing. Empty when nothing.
    QByteArray kept = {};
  };

  static RootHelperAnswers parse(const QByteArray& output);

  // The answer for `path` (trailing slashes aside), the last one when
  // several were given.
  std::optional<Answer> of(const QByteArray& path) const;
  // The paths in the Trash of those trashed, by path.
  QHash<QByteArray, QByteArray> trashedPaths() const;

 private:
  QHash<QByteArray, Answer> answers_;
};
