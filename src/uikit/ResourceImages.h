#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

// Images of our own resource files, looked up by name. The application's
// images live under ":/images", the toolkit's own under ":/ZVCocoaPackage";
// each is an SVG (or PNG) file named after the image. An image is loaded
// once and handed out as the same icon afterwards; a drawing holds a bitmap
// at one pixel per unit of its natural size, and one at two pixels as well
// while a screen of more than one pixel per unit is attached (asked again
// after such a screen came, it is drawn again). A name ending in "Template"
// is a template image (QIcon::isMask()), to be tinted before it is drawn.
// Use from the main thread, as every image and widget.
namespace ResourceImages {

// The application's image of that name; a null icon when there is none.
QIcon imageNamed(const QString& name);
// The toolkit's own image of that name; a null icon when there is none.
QIcon packageImage(const QString& name);
// The image of that name in another resource folder (":/.../", ending in a
// slash), loaded and kept as the others; a null icon when there is none.
QIcon imageInFolder(const QString& folder, const QString& name);

// Draws the application's image of that name scaled into `rect`, sharp at
// any size; false (and nothing drawn) when there is no such image.
bool drawImageNamed(QPainter& painter, const QString& name, const QRectF& rect);

// The application's image of that name rendered into an image of `size`
// pixels, its shape kept and centred; a null image when there is none. Safe
// on any thread: it touches no icon or pixmap.
QImage renderedImageNamed(const QString& name, const QSize& size);

}  // namespace ResourceImages
