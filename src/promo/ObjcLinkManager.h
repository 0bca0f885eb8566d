#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The product's web links (VSLLink) for callers that hold a plain number.
class ObjcLinkManager {
 public:
  // The link's address, or none for a number not in the table or while no
  // site root is configured.
  static std::optional<QUrl> urlForLinkType(int type);
  // The same as text.
  static std::optional<QString> strForLinkType(int type);
};
