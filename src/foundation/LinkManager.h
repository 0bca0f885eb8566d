#pragma once

#include <QUrl>
#include <optional>

// The product's web links by number (the VSLLink table): 0 the maker's main
// page, 4 the help page, and so on. Empty until the site root is set.
class LinkManager {
 public:
  // The link of the number; none for a number not in the table or while no
  // site root is configured.
  static std::optional<QUrl> urlForLinkType(int type);
};
