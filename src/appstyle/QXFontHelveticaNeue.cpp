/*
 * Gets each Helvetica Neue face from the shared FontsFactory, passing the size on unchanged;
 * nothing is kept here between calls.
 */
#include "appstyle/QXFontHelveticaNeue.h"

#include "appstyle/FontsFactory.h"

namespace QXFont {

QFont helveticaNeueOfSize(double size) {
  return FontsFactory::shared().font(FontsFactory::FontName::HelveticaNeue, size);
}

QFont helveticaNeueLightOfSize(double size) {
  return FontsFactory::shared().font(FontsFactory::FontName::HelveticaNeueLight, size);
}

QFont helveticaNeueMediumOfSize(double size) {
  return FontsFactory::shared().font(FontsFactory::FontName::HelveticaNeueMedium, size);
}

}  // namespace QXFont
