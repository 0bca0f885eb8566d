/*
 * Looks up web links by plain number, through LinkManager for a QUrl and through VSLLink for text.
 */
#include "promo/ObjcLinkManager.h"

#include "foundation/LinkManager.h"
#include "foundation/VSLLink.h"

std::optional<QUrl> ObjcLinkManager::urlForLinkType(int type) { return LinkManager::urlForLinkType(type); }

std::optional<QString> ObjcLinkManager::strForLinkType(int type) {
  const std::optional<VSLLink> link = VSLLink::fromRawValue(type);
  if (!link) return std::nullopt;
  return link->urlString();
}
