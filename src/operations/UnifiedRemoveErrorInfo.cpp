#include "operations/UnifiedRemoveErrorInfo.h"

#include "operations/OperationItem.h"

std::shared_ptr<UnifiedRemoveErrorInfo> UnifiedRemoveErrorInfo::create(std::shared_ptr<OperationItem> item) {
  if (!item) return nullptr;
  OperationResult state = item->state();
  const Error* error = state.error();
  if (!error) return nullptr;
  Error copied = *error;
  return std::shared_ptr<UnifiedRemoveErrorInfo>(
      new UnifiedRemoveErrorInfo(std::move(item), std::move(copied), std::move(state)));
}

UnifiedRemoveErrorInfo::UnifiedRemoveErrorInfo(std::shared_ptr<OperationItem> item, Error error,
                                               OperationResult result)
    : item_(std::move(item)), error_(std::move(error)), operationResult_(std::move(result)) {}
