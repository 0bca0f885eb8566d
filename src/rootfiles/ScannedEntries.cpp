#include "rootfiles/ScannedEntries.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kBase = 36;

// A distance as inodesText() writes it: digits and lower-case letters, no
// leading zero.
bool isWrittenDistance(const QByteArray& text) {
  if (text.isEmpty() || text.startsWith('0')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

ScannedEntries::ScannedEntries(FileMoment began, std::vector<uint64_t> inodes)
    : began_(began), inodes_(std::move(inodes)) {
  std::sort(inodes_.begin(), inodes_.end());
  inodes_.erase(std::unique(inodes_.begin(), inodes_.end()), inodes_.end());
}

bool ScannedEntries::holds(uint64_t inode) const { return std::binary_search(inodes_.begin(), inodes_.end(), inode); }

bool ScannedEntries::mayBeSince(const struct statx_timestamp& changed) const {
  if (!began_) return true;
  // The scan began at the coarse clock's first reading past every stamp
  // given before it, and a change made right after it in the same tick is
  // stamped with that very reading: a time equal to it is a change since.
  return !began_->isAfter(FileMoment::latestOf(changed));
}

ScannedEntries::Verdict ScannedEntries::judge(const struct statx& status) const {
  if (!holds(status.stx_ino)) return Verdict::notScanned;
  const bool folder = (status.stx_mask & STATX_TYPE) && S_ISDIR(status.stx_mode);
  if (folder && (status.stx_mask & STATX_BTIME))
    return mayBeSince(status.stx_btime) ? Verdict::changedSince : Verdict::asScanned;
  if (!(status.stx_mask & STATX_CTIME) || mayBeSince(status.stx_ctime)) return Verdict::changedSince;
  return Verdict::asScanned;
}

ScannedEntries ScannedEntries::sharedWith(const ScannedEntries& other) const {
  if (!began_ || !other.began_) return {};
  ScannedEntries shared;
  shared.began_ = std::min(*began_, *other.began_);
  std::set_intersection(inodes_.begin(), inodes_.end(), other.inodes_.begin(), other.inodes_.end(),
                        std::back_inserter(shared.inodes_));
  return shared;
}

QByteArray ScannedEntries::inodesText() const {
  QByteArray text;
  text.reserve(qsizetype(inodes_.size()) * 3);
  uint64_t previous = 0;
  for (const uint64_t inode : inodes_) {
    if (!text.isEmpty()) text += ',';
    text += QByteArray::number(qulonglong(inode - previous), kBase);
    previous = inode;
  }
  return text;
}

std::optional<ScannedEntries> ScannedEntries::parse(FileMoment began, const QByteArray& inodesText) {
  ScannedEntries entries;
  entries.began_ = began;
  if (inodesText.isEmpty()) return entries;
  entries.inodes_.reserve(size_t(inodesText.count(',')) + 1);
  uint64_t previous = 0;
  // Read in place, a distance at a time: the text may name a few hundred
  // thousand entries.
  for (qsizetype at = 0; at <= inodesText.size();) {
    qsizetype end = inodesText.indexOf(',', at);
    if (end < 0) end = inodesText.size();
    const QByteArray distance = QByteArray::fromRawData(inodesText.constData() + at, end - at);
    bool read = false;
    const qulonglong step = isWrittenDistance(distance) ? distance.toULongLong(&read, kBase) : 0;
    // Strictly increasing.
    if (!read || step == 0 || previous + step < previous) return std::nullopt;
    previous += step;
    entries.inodes_.push_back(previous);
    at = end + 1;
  }
  return entries;
}

QByteArray ScannedEntries::text() const {
  return (began_ ? began_->text() : QByteArray("-")) + ' ' + inodesText();
}

std::optional<ScannedEntries> ScannedEntries::parse(const QByteArray& text) {
  const qsizetype space = text.indexOf(' ');
  if (space < 0) return std::nullopt;
  const std::optional<FileMoment> began = FileMoment::parse(text.left(space));
  if (!began) return std::nullopt;
  return parse(*began, text.mid(space + 1));
}
