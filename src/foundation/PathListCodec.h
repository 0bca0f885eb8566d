#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

// The plain format of dragged items: a JSON array of absolute paths, each a
// string, or {"base64": "…"} for a path whose bytes are not UTF-8, so that
// every file name survives the trip byte for byte. Nothing in it is ever
// run or decoded as anything but paths.
class PathListCodec {
 public:
  static constexpr const char* kDataType = "com.zelvane.trevant.data";

  static QByteArray write(const std::vector<QByteArray>& paths);
  // The paths, or none when the data is not exactly this format: not JSON,
  // not an array, an element of another shape, bad base64, or a path that
  // is empty, relative or holds a NUL byte.
  static std::optional<std::vector<QByteArray>> read(const QByteArray& data);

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
