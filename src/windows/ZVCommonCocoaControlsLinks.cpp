/*
 * Builds a small tree of links: each list of link cases is copied into shared items, put under a
 * titled group, and the groups become the base class's children.
 */
#include "windows/ZVCommonCocoaControlsLinks.h"

#include "windows/ZVAboutLinks.h"
#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

namespace {

// The copies let the tree outlive the temporary vectors that allCases returns.
template <class Link>
DescriptiveTreeItems sharedLinks(const std::vector<Link>& links) {
  DescriptiveTreeItems items;
  for (const Link& link : links) items.push_back(std::make_shared<Link>(link));
  return items;
}

DescriptiveTreeItems commonControlsCollections() {
  return {std::make_shared<DescriptiveTreeItemImp>(QStringLiteral("About"), sharedLinks(ZVAboutLinks::allCases())),
          std::make_shared<DescriptiveTreeItemImp>(QStringLiteral("Privacy Policy"),
                                                   sharedLinks(ZVPrivacyPolicyWindowControllerLinks::allCases()))};
}

}  // namespace

ZVCommonCocoaControlsLinks::ZVCommonCocoaControlsLinks()
    : DescriptiveTreeItemImp(QStringLiteral("Common Cocoa Controls"), commonControlsCollections()) {}
