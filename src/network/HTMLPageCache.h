#pragma once

#include "network/HTMLDownloaderInitData.h"

#include <QByteArray>
#include <QString>

// Where a catalogue downloader keeps its pages: one private folder (0700) per
// version, <cache>/<prefix><version>, holding the page under the configured
// file name. Only the version number enters a path. Nothing is written
// through an item it did not make: a version folder that is a symbolic link
// or another user's, or a page name taken by something other than a plain
// file, is refused.
class HTMLPageCache {
 public:
  explicit HTMLPageCache(const HTMLDownloaderInitData& data) : data_(data) {}

  // The saved page of `version` when it is a plain file there; empty
  // otherwise.
  QString savedPage(int version) const;
  // Saves `page` as the page of `version`, whole or not at all; false and
  // the reason (without the path) in `error` when it could not.
  bool save(int version, const QByteArray& page, QString& error) const;

 private:
  QString versionFolder(int version) const;
  QString pagePath(int version) const;

  const HTMLDownloaderInitData& data_;
};
