#pragma once

#include <QString>

// Menu item and button titles. Qt reads "&" in an action's text as the mark
// of a keyboard shortcut, so a file name put into a title would lose its
// ampersands and underline a letter.
namespace ActionTitle {

// `text` as an action title that shows every character literally.
QString literal(const QString& text);

}  // namespace ActionTitle
