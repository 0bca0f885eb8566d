/*
 * Keeps a section's title, items and open state, and reports each set to a listener it does not
 * keep alive.
 */
#include "selected/OperationsGroup.h"

#include "selected/OperationsGroupListener.h"

OperationsGroup::OperationsGroup(QString name, std::vector<std::shared_ptr<OperationItem>> items)
    : items_(std::move(items)), name_(std::move(name)) {}

void OperationsGroup::setExpanded(bool expanded) {
  isExpanded_ = expanded;
  if (auto listener = listener_.lock()) listener->operationsGroupDidChangeExpandState();
}
