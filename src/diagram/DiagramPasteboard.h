#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

class QClipboard;
class QMimeData;

// What the diagram puts on a pasteboard for one or more path texts: the
// application's own type ("com.zelvane.trevant.data", the texts through
// PathListCodec, so that names that are not UTF-8 survive byte for byte)
// first, then plain text with the texts on lines of their own. A drag adds
// the file's address (text/uri-list) when its text is a plain path.
class DiagramPasteboard {
 public:
  static constexpr const char* kDataType = "com.zelvane.trevant.data";
  static constexpr const char* kPlainTextType = "text/plain";
  static constexpr const char* kFileUrlType = "text/uri-list";

  // The types writeFilePaths declares, the application's own first.
  static QStringList writablePasteboardTypes();

  // Writes both types for the texts into `data`; false, and `data`
  // untouched, for none.
  static bool writeFilePaths(const std::vector<QByteArray>& texts, QMimeData& data);
  // The file addresses of `paths` (each a plain absolute path), one line
  // each, every byte that is no plain address character percent-encoded.
  static void writeFileUrls(const std::vector<QByteArray>& paths, QMimeData& data);
  // The texts of the application's own type; none when it holds none or is
  // not of that format.
  static std::optional<std::vector<QByteArray>> textsFrom(const QMimeData& data);

  // The same for texts already decoded for display.
  static QMimeData* mimeDataForPaths(const QStringList& paths);
  // Replaces the clipboard's content with the texts; false (and the
  // clipboard untouched) for none.
  static bool writeFilePaths(const QStringList& paths, QClipboard& board);
  static QStringList pathsFrom(const QMimeData& data);
};
