#pragma once

#include "foundation/DescriptiveTreeItemImp.h"

// The link-registry node of every feed file: for each source in number
// order, for each type in number order, the link without a sub-bundle
// identifier and then with the example one; 36 links in all.
class PromoLinks : public DescriptiveTreeItemImp {
 public:
  // The example edition sub-identifier the variants are listed with.
  static constexpr const char* kExampleSubBundleID = "Ex4mpleSub12";

  explicit PromoLinks(const QString& exampleSubBundleID = QString::fromLatin1(kExampleSubBundleID));
};
