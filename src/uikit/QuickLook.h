#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>

namespace QuickLook {
// A preview of the file at `url` that fits `size` at twice its pixel density:
// an image file scaled down to fit, any other item its icon. An item that does
// not exist gives the no-file image. `asIcon` asks for the icon look; previews
// here have no frame, so both looks are the same. Call on the main thread.
QImage imageWithPreviewOfFileAtUrl(const QUrl& url, const QSize& size, bool asIcon);
// The image shown for an item that does not exist, at `size` pixels.
QImage noFileImage(const QSize& size);
}  // namespace QuickLook
