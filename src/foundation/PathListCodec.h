#pragma once

#include <QByteArray>
#include <QString>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;

// The plain format of dragged items: a JSON array of absolute paths, each a
// string, or {"base64": "…"} for a path whose bytes are not UTF-8, so that
// every file name survives the trip byte for byte. Nothing in it is ever
// run or decoded as anything but paths.
class PathListCodec {
 public:
  // Items dragged out of the diagram and the lists.
  static constexpr const char* kDataType = "com.zelvane.trevant.data";
  // Items dragged out of the Selected list.
  static constexpr const char* kCollectedDataType = "com.zelvane.trevant.collectedata";
  // Written beside either for other applications.
  static constexpr const char* kPlainTextType = "text/plain";
  // A select-all drag of the largest column passes well under this; more
  // is refused whole rather than read.
  static constexpr qsizetype kMaxPaths = 4'000'000;
  // A select-all drag of the largest column stays far below this. A larger text
  // (a pasted or dropped file of hundreds of megabytes) is refused before
  // any of it is parsed, so it never costs more memory than it holds.
  static constexpr qsizetype kMaxBytes = qsizetype(256) * 1024 * 1024;
  // The longest path the system takes, its final NUL left out.
  static constexpr qsizetype kMaxPathLength = PATH_MAX - 1;

  static QByteArray write(const std::vector<QByteArray>& paths);
  // The paths, or none when the data is not exactly this format: not JSON,
  // not an array, an element of another shape, bad base64, a path that is
  // empty, relative, longer than kMaxPathLength (refused before any list is
  // built) or holds a NUL byte, more than kMaxPaths of them, or more than
  // kMaxBytes in all.
  static std::optional<std::vector<QByteArray>> read(const QByteArray& data);

  // The paths joined by line feeds, none after the last.
  static QByteArray plainText(const std::vector<QByteArray>& paths);
  // Stores the paths under `type` and their plain text beside it; writes
  // nothing for no paths. True when something was stored.
  static bool writeToMimeData(QMimeData& data, const QString& type, const std::vector<QByteArray>& paths);

  // Reads the paths and hands each to `resolve`, which finds its item in a
  // scanned tree; paths it finds nothing for (gone since the scan) are left
  // out. None for malformed data, as read().
  template <typename Item>
  static std::optional<std::vector<Item*>> readItems(const QByteArray& data,
                                                     const std::function<Item*(const QByteArray&)>& resolve) {
    std::optional<std::vector<QByteArray>> paths = read(data);
    if (!paths) return std::nullopt;
    std::vector<Item*> items;
    for (const QByteArray& path : *paths) {
      if (Item* item = resolve(path)) items.push_back(item);
    }
    return items;
  }
};
