#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

// The source of a move across file systems, put aside under a hidden name
// in its own folder while its copy is checked and put in place: a program
// that reopens a file of it by its path then fails, instead of writing into
// what is about to be removed. Its own name is recorded in a small file
// beside it first, and the aside name tells how far the move got (see
// TransferTemporary for the names), so that the sweep can finish a move
// whose process was killed: a source still aside gets its name back, one
// marked moved (its copy whole and in place) is removed.
class SourceAside {
 public:
  // The entry `name` of the folder `parentFd`, which must stay open while
  // this object is used.
  SourceAside(int parentFd, QByteArray name);

  // Records the entry's name beside it, then renames it to its aside name:
  // 0, or errno with nothing changed.
  int setAside();
  // The entry's name in the folder now.
  const QByteArray& currentName() const { return current_; }
  // Gives the entry back its own name or, when that was taken meanwhile,
  // the first free numbered one ("name 1.ext"), then drops the record: 0
  // with `restoredName` set, or errno.
  int putBack(QByteArray& restoredName);
  // Marks the entry as a source whose copy is whole and in place, to be
  // removed whatever happens next: 0, or errno.
  int markMoved();
  // Removes the entry and all below it, then the record: 0, or errno with
  // `failedPath` (from the current name down) telling where.
  int remove(std::string& failedPath);

  // What the sweep does with the entries a move whose process is gone left
  // in `folderFd` under `mark` (their names without the prefix): removes a
  // source marked moved, gives one still aside its name back, and drops the
  // record. Entries of another owner are left alone. True when something
  // was finished.
  static bool recover(int folderFd, std::string_view mark);

 private:
  int writeRecord();
  void dropRecord();

  int parentFd_;
  QByteArray name_;
  QByteArray record_;
  QByteArray aside_;
  QByteArray moved_;
  QByteArray current_;
};
