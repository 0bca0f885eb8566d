/*
 * Hands the address to the base path bar first, then clears the image of each PathComponentCell it
 * holds.
 */
#include "lists/PathControlWithoutIcons.h"

#include "appstyle/PathComponentCell.h"

void PathControlWithoutIcons::setURL(const QUrl& url) {
  ComponentsPathControl::setURL(url);
  for (const auto& cell : pathCell().pathComponentCells()) {
    if (auto* component = dynamic_cast<PathComponentCell*>(cell.get())) component->setImage(QIcon());
  }
}
