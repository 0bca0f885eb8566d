#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// One file handed to the preview panel: its address, whether the panel may
// load its content, and a title to show instead of its name.
class FilePreviewItem {
 public:
  FilePreviewItem(QUrl url, bool loadPreview, std::optional<QString> previewTitle);

  const QUrl& url() const { return url_; }
  bool loadPreview() const { return loadPreview_; }

  // What the panel may load: none for a type it cannot show ("m2ts") or
  // when loading is not allowed.
  std::optional<QUrl> previewItemURL() const;
  // The explanation for a type it cannot show, else the title when given,
  // else the file's display name.
  QString previewItemTitle() const;

  // The title of an item whose content lies in the cloud.
  static QString cloudStoredTitle(const QUrl& url);

 private:
  bool isUnsupportedType() const;

  QUrl url_;
  bool loadPreview_;
  std::optional<QString> title_;
};
