#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

namespace QuickLook {
// A preview of the file at `url` that fits `size` at twice its pixel density:
// an image file scaled down to fit, any other item its icon. An item that does
// not exist gives the no-file image. `asIcon` asks for the icon look; previews
// here have no frame, so both looks are the same. Call on the main thread.
QImage imageWithPreviewOfFileAtUrl(const QUrl& url, const QSize& size, bool asIcon);
// The image shown for an item that does not exist, at `size` pixels.
QImage noFileImage(const QSize& size);

// What a preview shows of a file, made without icons or pixmaps so that it
// can be made on any thread: a text file's beginning, an image scaled to
// fit, the no-file image for an item that does not exist, else nothing (the
// caller shows the icon).
struct Preview {
  QImage image;
  QString text;
};
Preview previewOfFileAtUrl(const QUrl& url, const QSize& pixelSize);
// An image file's picture fitting `pixelSize`, the no-file image for an
// item that does not exist; none for anything else. Any thread.
std::optional<QImage> thumbnailOfFileAtUrl(const QUrl& url, const QSize& pixelSize);
// The name of the application's image for an item that does not exist.
inline constexpr const char* kNoFileImageName = "icon_no_file";
}  // namespace QuickLook
