/*
 * Builds a tree item that starts with one child, a new UpdateFeedLink held by shared pointer.
 */
#include "foundation/UpdateFeedLinks.h"

#include "foundation/UpdateFeedLink.h"

std::shared_ptr<UpdateFeedLinks> UpdateFeedLinks::create() { return std::make_shared<UpdateFeedLinks>(); }

UpdateFeedLinks::UpdateFeedLinks()
    : DescriptiveTreeItemImp(QStringLiteral("Software update"), {std::make_shared<UpdateFeedLink>()}) {}
