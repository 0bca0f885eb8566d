#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class DiagramObject;
class DiagramRoot;

// What the hover panel shows for an object of the diagram: a name line, a
// note on why the size is what it is (none for most), a size with its
// caption, and the full path its date is read from, as the tree's bytes
// (null when there is none).
struct HoverText {
  QString text;
  QString size;
  QByteArray fullPath;
  QString sizeCaption;
  QString note;
};

namespace HoverTexts {

struct Sources {
  const DiagramRoot& root;
  // Bytes of a volume being scanned that no scanned item accounts for yet.
  int64_t unscannedScanningVolumeSize;
  // Files plus folders the folder browser counts as not scanned; nothing
  // when no browser counts them.
  std::function<std::optional<int64_t>()> unscannedItemsCount;
};

// The texts for `object`; nothing for an object the panel has no texts for.
std::optional<HoverText> forObject(const DiagramObject& object, const Sources& sources);

}  // namespace HoverTexts
