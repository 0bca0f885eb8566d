/*
 * Passes the flag straight to and from the store; a write is noted first, even when the value is
 * unchanged.
 */
#include "DefaultsSectionStateHandler.h"

#include "foundation/DefaultsWriting.h"

bool DefaultsSectionStateHandler::isDiskUsageSectionExpanded() const {
  return store_->value(QString::fromLatin1(kKey)).toBool();
}

void DefaultsSectionStateHandler::setIsDiskUsageSectionExpanded(bool expanded) {
  writes_.push_back(expanded);
  DefaultsWriting::writeAndSynchronize(*store_, QString::fromLatin1(kKey), expanded);
}
