#pragma once

#include "foundation/DescribedLink.h"

#include <optional>
#include <vector>

// The product's pages on the maker's web site, by link number. Each is the
// configured site root followed by a fixed path and campaign query; without
// a site root no link has an address. Callers outside the promotion layer
// (the sidebar logo, the help command) reach the table by number through
// LinkManager, so it lives here.
class VSLLink : public DescribedLink {
 public:
  // The numbers are shared with callers that pass plain integers; 6 is not
  // a link.
  enum class Case : int {
    mainPage = 0,
    purgeableSpaceHowTo = 1,
    fullDiskAccessHelp = 2,
    previousVersions = 3,
    help = 4,
    downloads = 5,
    productPage = 7,
    uninstallHelp = 8,
  };

  explicit VSLLink(Case kind) : case_(kind) {}
  // The link of a number; none for a number not in the table.
  static std::optional<VSLLink> fromRawValue(int rawValue);
  // The eight links in number order.
  static std::vector<VSLLink> allCases();

  Case kind() const { return case_; }
  int rawValue() const { return static_cast<int>(case_); }

  // What follows the site root: a path and query, or just the query for the
  // main page.
  QString pathAfterHost() const;
  // The site root followed by pathAfterHost(); none without a site root.
  std::optional<QString> urlString() const;
  std::optional<QUrl> url() const override;
  QString linkDescription() const;
  QString description() const override { return linkDescription(); }

  // Every link's address ("No link provided" without one), one a line.
  static QString allUrlsListing();
  // "LINK: <address>\nDESCRIPTION: <description>" per link, with a blank
  // line between links.
  static QString allLinksListing();

  bool operator==(const VSLLink& other) const { return case_ == other.case_; }

 private:
  Case case_;
};
