#pragma once

#include "network/HTMLDownloaderInitData.h"
#include "network/HTMLDownloaderValues.h"

#include <QString>
#include <optional>

// What a catalogue downloader keeps in the standard settings under its key
// prefix: the values of the last good feed ("version", "majorVersion",
// "width", "height", "data"); the time of the last attempt is the
// downloader's FeedUpdateSchedule's.
class HTMLDownloaderStore {
 public:
  explicit HTMLDownloaderStore(const HTMLDownloaderInitData& data) : data_(data) {}

  // The stored values when every one of them is there and within its range;
  // none otherwise, so a damaged entry never mixes with the built-in values.
  std::optional<HTMLDownloaderValues> values() const;
  void setValues(const HTMLDownloaderValues& values);
  // The built-in values of the configuration.
  HTMLDownloaderValues embeddedValues() const;

 private:
  QString key(const char* name) const;

  const HTMLDownloaderInitData& data_;
};
