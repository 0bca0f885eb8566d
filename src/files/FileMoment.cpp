#include "files/FileMoment.h"

#include <time.h>
#include <unistd.h>

#include "mounts/FileSystemQuirks.h"

namespace {

constexpr int64_t kPerSecond = 1'000'000'000;
constexpr int kFractionDigits = 9;

int64_t nanosecondsOf(int64_t seconds, int64_t fraction) { return seconds * kPerSecond + fraction; }

// A kernel's file time with no fraction of a second may come from a file
// system that keeps whole seconds (ext4 with small inodes): it stands for
// the latest moment of its second. A driver's stands for itself.
FileMoment latestMeant(const struct statx_timestamp& time, FileMoment::Stamps stamps) {
  const int64_t at = nanosecondsOf(time.tv_sec, time.tv_nsec);
  return {time.tv_nsec == 0 && stamps == FileMoment::Stamps::kernel ? at + kPerSecond - 1 : at};
}

}  // namespace

FileMoment FileMoment::now() {
  struct timespec coarse {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &coarse);
  return {nanosecondsOf(coarse.tv_sec, coarse.tv_nsec)};
}

FileMoment FileMoment::nextTick() {
  // File times may be finer than the coarse clock (a file system may stamp
  // an object it was asked about with the fine clock), and the coarse clock
  // may lag the fine one by a tick or more: its first reading past the fine
  // clock's now is later than every stamp given so far, and no later than
  // any stamp given from then on.
  struct timespec fine {};
  ::clock_gettime(CLOCK_REALTIME, &fine);
  const FileMoment finerNow{nanosecondsOf(fine.tv_sec, fine.tv_nsec)};
  FileMoment next = now();
  while (next <= finerNow) {
    ::usleep(200);
    next = now();
  }
  return next;
}

FileMoment FileMoment::of(const struct statx_timestamp& time) { return {nanosecondsOf(time.tv_sec, time.tv_nsec)}; }

FileMoment FileMoment::latestOf(const struct statx_timestamp& time) { return latestMeant(time, Stamps::kernel); }

std::optional<FileMoment> FileMoment::madeAt(const struct statx& status, Stamps stamps) {
  if (status.stx_mask & STATX_BTIME) return latestMeant(status.stx_btime, stamps);
  if (status.stx_mask & STATX_CTIME) return latestMeant(status.stx_ctime, stamps);
  return std::nullopt;
}

FileMoment::Stamps FileMoment::stampsOn(int folderFd) {
  return FileSystemQuirks::keepsChangeTimes(folderFd) ? Stamps::kernel : Stamps::driver;
}

std::optional<FileMoment> FileMoment::bornAt(const struct statx& status) {
  if (status.stx_mask & STATX_BTIME) return latestMeant(status.stx_btime, Stamps::kernel);
  return std::nullopt;
}

struct timespec FileMoment::asTimespec() const {
  int64_t seconds = nanoseconds / kPerSecond;
  int64_t fraction = nanoseconds % kPerSecond;
  if (fraction < 0) {
    fraction += kPerSecond;
    --seconds;
  }
  return {static_cast<time_t>(seconds), static_cast<long>(fraction)};
}

QByteArray FileMoment::text() const {
  const struct timespec moment = asTimespec();
  return QByteArray::number(static_cast<qlonglong>(moment.tv_sec)) + '.' +
         QByteArray::number(static_cast<qlonglong>(moment.tv_nsec)).rightJustified(kFractionDigits, '0');
}

std::optional<FileMoment> FileMoment::parse(const QByteArray& text) {
  const qsizetype dot = text.indexOf('.');
  if (dot < 0) return std::nullopt;
  const bool negative = text.startsWith('-');
  const QByteArray seconds = text.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
  const QByteArray fraction = text.mid(dot + 1);
  // Twelve digits of seconds reach past the year 30000: enough, and far
  // from overflowing once turned into nanoseconds.
  if (seconds.isEmpty() || seconds.size() > 12 || fraction.size() != kFractionDigits) return std::nullopt;
  for (const char digit : seconds + fraction) {
    if (digit < '0' || digit > '9') return std::nullopt;
  }
  const int64_t whole = seconds.toLongLong();
  const int64_t part = fraction.toLongLong();
  return FileMoment{negative ? nanosecondsOf(-whole, 0) + part : nanosecondsOf(whole, part)};
}
