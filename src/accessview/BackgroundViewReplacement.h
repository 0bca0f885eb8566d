#pragma once

#include <QPointer>
#include <QWidget>

// The guidance windows' background view: a view placed behind the content.
namespace BackgroundViewReplacement {

// Makes `view` the background kept in `stored`. The same view again stays
// where it is; another one takes the old one's place, filling `container`
// beneath everything else, and the old one is taken out (not destroyed).
void replace(QPointer<QWidget>& stored, QWidget* view, QWidget* container);

}  // namespace BackgroundViewReplacement
