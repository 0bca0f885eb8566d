/*
 * Makes the records that carry an item from the user's own attempt to the retry as root, and folds
 * the texts of both attempts into one error. Each factory returns null when the item is missing or
 * its state does not fit. The error helpers share one userInfo key: retryErrorAfter() writes it,
 * the other two read it, and an error without it counts as a first attempt.
 */
#include "operations/UnifiedRemoveErrorInfo.h"

#include "operations/OperationItem.h"
#include "operations/OperationsErrorsLocalizable.h"

std::shared_ptr<UnifiedRemoveErrorInfo> UnifiedRemoveErrorInfo::create(std::shared_ptr<OperationItem> item) {
  if (!item) return nullptr;
  OperationResult state = item->state();
  const Error* error = state.error();
  if (!error) return nullptr;
  // Copied before the state is moved into the record, since the pointer may refer to the inside of
  // that state.
  Error copied = *error;
  return std::shared_ptr<UnifiedRemoveErrorInfo>(
      new UnifiedRemoveErrorInfo(std::move(item), std::move(copied), std::move(state)));
}

std::shared_ptr<UnifiedRemoveErrorInfo> UnifiedRemoveErrorInfo::handOver(std::shared_ptr<OperationItem> item,
                                                                         const TrashHandOver& handOver) {
  if (!item || !item->state().isSuccess()) return nullptr;
  std::shared_ptr<UnifiedRemoveErrorInfo> info(
      new UnifiedRemoveErrorInfo(std::move(item), Error{}, OperationResult::success(handOver.ownRemark)));
  // The item already lies in the Trash, so its new path is known from the start.
  info->newPath_ = handOver.trashPath;
  info->handOverSince_ = handOver.movedAt;
  info->formerOwner_ = handOver.formerOwner;
  return info;
}

UnifiedRemoveErrorInfo::UnifiedRemoveErrorInfo(std::shared_ptr<OperationItem> item, Error error,
                                               OperationResult result)
    : item_(std::move(item)), error_(std::move(error)), operationResult_(std::move(result)) {}

Error UnifiedRemoveErrorInfo::retryErrorAfter(const Error& retry, const Error& firstAttempt) {
  // Domain, code and text stay the retry's; of the first attempt only the description is carried
  // along.
  Error shown = retry;
  shown.userInfo.insert(QString::fromLatin1(kFirstAttemptKey), firstAttempt.localizedDescription);
  return shown;
}

QString UnifiedRemoveErrorInfo::failureDescription(const Error& error) {
  const QVariant first = error.userInfo.value(QString::fromLatin1(kFirstAttemptKey));
  if (!first.isValid()) return error.localizedDescription;
  return OperationsErrorsLocalizable::ownAttemptFailed(first.toString()) + QLatin1Char('\n') +
         OperationsErrorsLocalizable::retryAsAdministratorFailed(error.localizedDescription);
}

Error UnifiedRemoveErrorInfo::firstAttemptOf(const Error& error) {
  const QVariant first = error.userInfo.value(QString::fromLatin1(kFirstAttemptKey));
  if (!first.isValid()) return error;
  // The empty userInfo drops the key, so failureDescription() gives this error's text as a single
  // line.
  return Error{error.domain, error.code, first.toString(), {}};
}
