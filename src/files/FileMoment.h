#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>

// A moment on the clock the kernel stamps file times with, in nanoseconds
// since the epoch. An inode number is handed out again as soon as its object
// is gone (ext4 does so at once), so the identity of an object a scan read
// is its device and inode together with the rule that it came to be before
// the scan began: whatever was made at that number later is another object.
struct FileMoment {
  int64_t nanoseconds = 0;

  // Now, on the coarse real-time clock file times come from (a few
  // milliseconds behind the fine one): whatever is made after this call is
  // stamped no earlier than the answer.
  static FileMoment now();
  // The coarse clock's first reading past the fine clock's now, waited for
  // (a tick or two, a few milliseconds): whatever was made until now is
  // stamped before it, whatever is made once it is answered no earlier. The
  // moment a scan begins, so that an object made just before the scan is
  // not taken for a newer one.
  static FileMoment nextTick();
  // A file time exactly as the kernel gives it.
  static FileMoment of(const struct statx_timestamp& time);
  // Whose clock an object's times come from: the kernel's own, or a
  // driver's that keeps no change time but the last write's (FAT and
  // exFAT: see FileSystemQuirks::keepsChangeTimes), in steps of up to two
  // seconds, cut down to the step.
  enum class Stamps {
    kernel,
    driver
  };
  // When the object statx described came to be: its birth time, or where
  // the file system keeps none its last change (a later change only makes it
  // look newer). None when statx gave neither. Ask statx for
  // STATX_BTIME | STATX_CTIME. A kernel's time in whole seconds, as file
  // systems that keep no finer ones give (ext4 with small inodes), stands
  // for the latest moment of its second. A driver's stands for itself, the
  // start of its step: nothing tells an object written in the scan's own
  // step from one written just before the scan, which is the one the scan
  // read, and a writer may set such a time to anything anyway.
  static std::optional<FileMoment> madeAt(const struct statx& status, Stamps stamps = Stamps::kernel);
  // The latest moment a time the kernel gave may stand for: a time in whole
  // seconds, as file systems that keep no finer ones give it (ext4 with
  // small inodes), stands for the last moment of its second.
  static FileMoment latestOf(const struct statx_timestamp& time);
  // Whose clock the times of the entries of the folder `folderFd` come from.
  static Stamps stampsOn(int folderFd);
  static constexpr unsigned kStatxMask = STATX_BTIME | STATX_CTIME;
  // Its birth time alone: none where the file system keeps none. For a
  // folder, whose change time moves whenever an entry comes or goes (root's
  // own moves among them), this is all there is to go by.
  static std::optional<FileMoment> bornAt(const struct statx& status);
  // Whether an object made at `made` can be one a scan that began at this
  // moment read: made strictly before it (one stamped in the same tick of
  // the coarse clock may be newer, so it is not).
  bool isAfter(const std::optional<FileMoment>& made) const { return made && *made < *this; }
  // Whether the times of an object made at `made`, on the clock `stamps`
  // says, let it be one a scan that began at this moment read. A driver's
  // time after the scan proves nothing: it is the last write's, which
  // anyone who may write the file may set to any date, which a device whose
  // clock runs ahead writes in the future, and which FAT keeps in the local
  // time of whoever wrote it. There the times let any object pass, and what
  // the scan recorded of it must tell instead.
  bool admits(const std::optional<FileMoment>& made, Stamps stamps) const {
    return stamps == Stamps::driver || isAfter(made);
  }
  // The same for a folder: one whose birth is unknown passes.
  bool isAfterFolder(const std::optional<FileMoment>& born) const { return !born || *born < *this; }

  // The moment as the kernel's file times give it: whole seconds, and the
  // nanoseconds after them (never negative, before the epoch too).
  struct timespec asTimespec() const;
  // "<seconds>.<nanoseconds, nine digits>", the form the root-side helpers
  // are handed.
  QByteArray text() const;
  // What text() writes, read back strictly (an optional leading minus, the
  // decimal seconds, a dot and nine digits); none otherwise.
  static std::optional<FileMoment> parse(const QByteArray& text);

  friend auto operator<=>(const FileMoment&, const FileMoment&) = default;
};
