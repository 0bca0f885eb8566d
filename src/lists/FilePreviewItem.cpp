/*
 * Decides what the preview panel may load and which title it shows for one file. The m2ts check
 * comes first in both answers, so such a file yields no URL and its explanation wins even over a
 * title the caller gave.
 */
#include "lists/FilePreviewItem.h"

#include "files/FileDisplayName.h"
#include "foundation/StringPaths.h"

FilePreviewItem::FilePreviewItem(QUrl url, bool loadPreview, std::optional<QString> previewTitle)
    : url_(std::move(url)), loadPreview_(loadPreview), title_(std::move(previewTitle)) {}

bool FilePreviewItem::isUnsupportedType() const {
  return StringPaths::pathExtension(url_.path()) == QLatin1String("m2ts");
}

std::optional<QUrl> FilePreviewItem::previewItemURL() const {
  if (isUnsupportedType() || !loadPreview_) return std::nullopt;
  return url_;
}

QString FilePreviewItem::previewItemTitle() const {
  if (isUnsupportedType()) return QStringLiteral("Preview for m2ts file format is not supported");
  if (title_) return *title_;
  // toLocalFile() is empty for a URL that is not a local file, so this fallback suits file URLs
  // only.
  return FileDisplayName::displayNameAtPath(url_.toLocalFile());
}

QString FilePreviewItem::cloudStoredTitle(const QUrl& url) {
  return StringPaths::lastPathComponent(url.toLocalFile()) +
         QStringLiteral(". The preview cannot be shown because the file is stored in the cloud");
}
