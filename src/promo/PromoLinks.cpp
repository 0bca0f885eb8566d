/*
 * Builds the whole list of promo links up front and hands it to the tree-item base class under one
 * title.
 */
#include "promo/PromoLinks.h"

#include "promo/PromoLink.h"

namespace {

// For the two types without variants, tools and suiteNewsSuitePro, both links of a pair have the
// same file name.
DescriptiveTreeItems everyPromoLink(const QString& exampleSubBundleID) {
  DescriptiveTreeItems links;
  for (PromoLinkSource source : allPromoLinkSources()) {
    for (PromoLinkType type : allPromoLinkTypes()) {
      links.push_back(std::make_shared<PromoLink>(type, source));
      links.push_back(std::make_shared<PromoLink>(type, source, exampleSubBundleID));
    }
  }
  return links;
}

}  // namespace

PromoLinks::PromoLinks(const QString& exampleSubBundleID)
    : DescriptiveTreeItemImp(QStringLiteral("Trevant Promo links"), everyPromoLink(exampleSubBundleID)) {}
