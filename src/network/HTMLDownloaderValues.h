#pragma once

#include <QString>

// The values a catalogue feed gives about its page, each already checked
// against its range.
struct HTMLDownloaderValues {
  int version = 0;
  int majorVersion = 0;
  int width = 0;
  int height = 0;
  QString customData;

  bool operator==(const HTMLDownloaderValues&) const = default;
};
