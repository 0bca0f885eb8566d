#include "HelperWords.h"

#include <unistd.h>

#include <memory>

#include "StandInEntry.h"
#include "files/FileMoment.h"
#include "rootfiles/ScannedEntries.h"

namespace {

// Fills `slot` from `value` by `read`; false when it was filled already or
// the value is bad.
template <typename Value, typename Read>
bool readOnce(std::optional<Value>& slot, const std::string& value, Read read) {
  if (slot) return false;
  slot = read(QByteArray::fromStdString(value));
  return slot.has_value();
}

template <typename Id>
std::optional<Id> idOf(const QByteArray& text) {
  const std::optional<unsigned long> id = StandInEntry::numericId(text.constData());
  if (!id) return std::nullopt;
  return static_cast<Id>(*id);
}

std::optional<QByteArray> absolutePathOf(const QByteArray& text) {
  if (!text.startsWith('/')) return std::nullopt;
  return text;
}

std::optional<QByteArray> anyText(const QByteArray& text) { return text; }

// Reads one option's value into `line` (--scanned's into `scanned`, read
// once the scan's beginning is known); false when the option is unknown to
// `helper`, repeated or its value bad.
bool readOption(const std::string& option, const std::string& value, HelperWords::Helper helper, HelperWords& line,
                std::optional<QByteArray>& scanned) {
  const bool trash = helper == HelperWords::Helper::trash;
  if (option == "--uid") return readOnce(line.uid, value, idOf<uid_t>);
  if (trash && option == "--gid") return readOnce(line.gid, value, idOf<gid_t>);
  if (trash && option == "--home-trash") return readOnce(line.homeTrash, value, absolutePathOf);
  if (option == "--expect") return readOnce(line.expected, value, FileIdentity::parse);
  if (option == "--expect-folder") return readOnce(line.scan.folder, value, FileIdentity::parse);
  if (option == "--scan-began") return readOnce(line.scan.began, value, FileMoment::parse);
  if (trash && option == "--scanned") return readOnce(scanned, value, anyText);
  if (trash && option == "--hand-over-since") return readOnce(line.handOverSince, value, FileMoment::parse);
  if (trash && option == "--former-owner") return readOnce(line.formerOwner, value, idOf<uid_t>);
  return false;
}

}  // namespace

std::optional<HelperWords> HelperWords::parse(const std::vector<std::string>& words, Helper helper) {
  HelperWords line;
  std::optional<QByteArray> scanned;
  size_t at = 0;
  while (at < words.size()) {
    const std::string& option = words[at];
    if (option == "--") {
      ++at;
      break;
    }
    if (option.rfind("-", 0) != 0) break;
    if (at + 1 >= words.size() || !readOption(option, words[at + 1], helper, line, scanned)) return std::nullopt;
    at += 2;
  }
  for (; at < words.size(); ++at) line.paths.push_back(QByteArray::fromStdString(words[at]));
  if (!line.expected && (line.scan.folder || line.scan.began)) return std::nullopt;
  if (scanned) {
    const std::optional<ScannedEntries> entries =
        line.scan.began ? ScannedEntries::parse(*line.scan.began, *scanned) : std::nullopt;
    if (!entries) return std::nullopt;
    line.scan.entries = std::make_shared<const ScannedEntries>(*entries);
  }
  // A handover is root's work for a user, on the one object she chose.
  if (line.handOverSince && (!line.expected || !line.uid || !line.gid || !line.homeTrash)) return std::nullopt;
  if (line.formerOwner && !line.handOverSince) return std::nullopt;
  // Acting for another user, or as root, takes only the object chosen.
  if (!line.expected && (line.uid || ::geteuid() == 0)) return std::nullopt;
  return line;
}
