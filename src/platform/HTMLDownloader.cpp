/*
 * Builds the page's content record from the embedded values passed in at construction.
 * updateIfNeeded does nothing, and nothing here writes updating_, so isUpdating keeps answering
 * with that field's initial value.
 */
#include "platform/HTMLDownloader.h"

// Stand-in until the catalogue downloader lands: keeps the built-in page.
HTMLDownloader::HTMLDownloader(HTMLDownloaderInitData data, QObject* parent)
    : QObject(parent), data_(std::move(data)) {}

HTMLDownloader::~HTMLDownloader() = default;

HTMLDownloader::ContentData HTMLDownloader::buildContentData() const {
  ContentData content;
  content.version = data_.version.embedded;
  content.majorVersion = data_.majorVersion.embedded;
  content.width = data_.width.embedded;
  content.height = data_.height.embedded;
  content.embeddedFileName = data_.embedded_file_name();
  return content;
}

void HTMLDownloader::updateIfNeeded() {}

bool HTMLDownloader::isUpdating() const { return updating_; }
