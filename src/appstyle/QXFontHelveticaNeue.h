#pragma once

#include <QFont>

// The Helvetica Neue faces of the older screens, with the fallbacks of
// FontsFactory.
namespace QXFont {

QFont helveticaNeueOfSize(double size);
QFont helveticaNeueLightOfSize(double size);
QFont helveticaNeueMediumOfSize(double size);

}  // namespace QXFont
