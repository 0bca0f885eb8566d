#pragma once

#include <QStringList>

class QClipboard;
class QMimeData;

// What the diagram puts on a pasteboard for one or more path texts: the
// application's own type ("com.zelvane.trevant.data", a JSON array of the
// texts) first, then plain text with the texts on lines of their own.
class DiagramPasteboard {
 public:
  static constexpr const char* kDataType = "com.zelvane.trevant.data";

  // The two types for the texts; null for none.
  static QMimeData* mimeDataForPaths(const QStringList& paths);
  // Replaces the clipboard's content with the texts; false (and the
  // clipboard untouched) for none.
  static bool writeFilePaths(const QStringList& paths, QClipboard& board);
  // The texts of the application's own type; empty when it holds none.
  static QStringList pathsFrom(const QMimeData& data);
};
