#pragma once

#include <QColor>
#include <QIcon>
#include <QSizeF>

// Image helpers: an image is a QIcon whose bitmaps are its representations
// at several pixel densities; a template image is a mask icon.
namespace ImageExtensions {

// The natural size of an image in device-independent pixels: the size its
// 1x bitmap has.
QSizeF size(const QIcon& image);

// A template image filled with `color` wherever it is not transparent, as a
// new image that is no template; any other image is returned unchanged (the
// same icon).
QIcon tinted(const QIcon& image, const QColor& color);

// A new image with only the bitmaps of exactly that pixel size, in the order
// the image lists them; the image itself when it has none of that size.
QIcon withRepresentations(const QIcon& image, int pixelWidth, int pixelHeight);

}  // namespace ImageExtensions
