/*
 * Maps the number to a VSLLink, then to its address; either step may give none.
 */
#include "foundation/LinkManager.h"

#include "foundation/VSLLink.h"

std::optional<QUrl> LinkManager::urlForLinkType(int type) {
  const std::optional<VSLLink> link = VSLLink::fromRawValue(type);
  if (!link) return std::nullopt;
  return link->url();
}
