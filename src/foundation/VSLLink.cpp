/*
 * Turns a link number into an address and a description through one constant table. Addresses are
 * put together on each call from the site root that SiteAddresses gives at that moment, so nothing
 * is cached here. Lookup by number, the list of cases and both text listings walk the same table,
 * so its row order is also their order.
 */
#include "foundation/VSLLink.h"

#include <QStringList>

#include "foundation/SiteAddresses.h"

namespace {

// urlString() joins the path to the site root without adding a separator, so each path brings its
// own leading "/" or "?". Both texts are read as Latin-1 and must stay within it.
struct VSLLinkEntry {
  VSLLink::Case kind;
  const char* pathAfterHost;
  const char* description;
};

// The table in number order. The two help anchors carry no campaign query.
constexpr VSLLinkEntry kVSLLinkTable[] = {
    {VSLLink::Case::mainPage, "?utm_source=VSL_4&utm_medium=from_app",
     "Left Menu -> Click Zelvane logo. It opens Zelvane main page"},
    {VSLLink::Case::purgeableSpaceHowTo, "/how-to/clear-purgeable-space-on-mac?utm_source=VSL_4&utm_medium=from_app",
     "Instruction when 'free up purgeable space' command called"},
    {VSLLink::Case::fullDiskAccessHelp, "/help/vestrel#full_disk_access",
     "Preferences -> Disk Access -> Read detailed instruction"},
    {VSLLink::Case::previousVersions, "/downloads/previous-versions-of-products?utm_source=VSL_4&utm_medium=from_app",
     "Download page of earlier versions of Zelvane products (not currently used in VSL)"},
    {VSLLink::Case::help, "/help/vestrel?utm_source=VSL_4&utm_medium=from_app", "Menu -> Vestrel Help"},
    {VSLLink::Case::downloads, "/downloads?utm_source=VSL_4&utm_medium=from_app",
     "Product page (not currently used in VSL)"},
    {VSLLink::Case::productPage, "/trevant?utm_source=VSL_4&utm_medium=from_app",
     "VSL Page (not currently used in VSL)"},
    {VSLLink::Case::uninstallHelp, "/help/vestrel#uninstall_trevant", "About Window -> press 'How to Uninstall' btn"},
};

// Matches on the kind instead of indexing by number, because the numbers skip 6: productPage is
// number 7 but sits at index 6.
const VSLLinkEntry& vslLinkEntryOf(VSLLink::Case kind) {
  for (const VSLLinkEntry& entry : kVSLLinkTable) {
    if (entry.kind == kind) return entry;
  }
  return kVSLLinkTable[0];  // unreachable: every case has a row
}

QString vslListedAddress(const VSLLink& link) { return link.urlString().value_or(QStringLiteral("No link provided")); }

}  // namespace

// Searching the table rejects the gap as well as numbers out of range: 7 gives productPage, while
// 6, -1 and 9 give none.
std::optional<VSLLink> VSLLink::fromRawValue(int rawValue) {
  for (const VSLLinkEntry& entry : kVSLLinkTable) {
    if (static_cast<int>(entry.kind) == rawValue) return VSLLink(entry.kind);
  }
  return std::nullopt;
}

std::vector<VSLLink> VSLLink::allCases() {
  std::vector<VSLLink> links;
  for (const VSLLinkEntry& entry : kVSLLinkTable) links.emplace_back(entry.kind);
  return links;
}

QString VSLLink::pathAfterHost() const { return QString::fromLatin1(vslLinkEntryOf(case_).pathAfterHost); }

std::optional<QString> VSLLink::urlString() const {
  const std::optional<QString> root = SiteAddresses::siteRoot();
  if (!root) return std::nullopt;
  return *root + pathAfterHost();
}

std::optional<QUrl> VSLLink::url() const { return SiteAddresses::siteAddress(pathAfterHost()); }

QString VSLLink::linkDescription() const { return QString::fromLatin1(vslLinkEntryOf(case_).description); }

QString VSLLink::allUrlsListing() {
  QStringList lines;
  // A link without an address still takes a line, so lines and table rows match one to one.
  for (const VSLLink& link : allCases()) lines << vslListedAddress(link);
  return lines.join(QLatin1Char('\n'));
}

QString VSLLink::allLinksListing() {
  QStringList entries;
  for (const VSLLink& link : allCases()) {
    entries << QStringLiteral("LINK: ") + vslListedAddress(link) + QStringLiteral("\nDESCRIPTION: ") +
                   link.linkDescription();
  }
  return entries.join(QStringLiteral("\n\n"));
}
