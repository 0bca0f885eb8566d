#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "files/FileMoment.h"
#include "foundation/Error.h"
#include "operations/OperationResult.h"
#include "operations/TrashHandOver.h"
#include "operations/WarningMessage.h"

class OperationItem;

// The record of one refused removal: the item, the error of the refusal and
// the item's state when the record was made. It keeps the first error even
// when a retry later removes the item.
class UnifiedRemoveErrorInfo {
 public:
  // A record of an item whose state is failed; none for any other state.
  static std::shared_ptr<UnifiedRemoveErrorInfo> create(std::shared_ptr<OperationItem> item);
  // A record of an item the user's own rights moved into her Trash that
  // holds what she cannot remove there (`handOver`): the retry as root moves
  // nothing, and hands over to her what of it was the other user's and has
  // not changed since her move. Its error is empty, its state her move's
  // success with its own remark; none unless the item's state is a success.
  static std::shared_ptr<UnifiedRemoveErrorInfo> handOver(std::shared_ptr<OperationItem> item,
                                                          const TrashHandOver& handOver);

  // The key under which a retry's error carries what the user's own
  // attempt met.
  static constexpr const char* kFirstAttemptKey = "FirstAttemptDescription";
  // The retry's error, carrying the first attempt's description.
  static Error retryErrorAfter(const Error& retry, const Error& firstAttempt);
  // What the review says of an item's error: for a retry's, the user's own
  // attempt and then the retry, one line each; otherwise its text.
  static QString failureDescription(const Error& error);
  // What the user's own attempt met, as `error` tells it: for a retry's,
  // its first attempt's words; otherwise the error itself.
  static Error firstAttemptOf(const Error& error);

  const std::shared_ptr<OperationItem>& item() const { return item_; }
  const Error& error() const { return error_; }
  const OperationResult& operationResult() const { return operationResult_; }
  // Where the retry moved the item (its path in the Trash), once told.
  const std::optional<QByteArray>& newPath() const { return newPath_; }
  void setNewPath(QByteArray path) { newPath_ = std::move(path); }
  // What the item's result remarks once the retry has done it, if anything.
  const std::optional<WarningMessage>& remark() const { return remark_; }
  void setRemark(WarningMessage remark) { remark_ = std::move(remark); }
  // For a record of an item already in the Trash (see handOver): the
  // moment from which on nothing in it is handed over.
  const std::optional<FileMoment>& handOverSince() const { return handOverSince_; }
  // For such a record of an item that was hers: the other user whose
  // entries are handed over.
  const std::optional<uid_t>& formerOwner() const { return formerOwner_; }
  // Whether root, having done the item, said that part of it is still
  // another user's: asking again may give it.
  bool handOverUnfinished() const { return handOverUnfinished_; }
  void setHandOverUnfinished() { handOverUnfinished_ = true; }

 private:
  UnifiedRemoveErrorInfo(std::shared_ptr<OperationItem> item, Error error, OperationResult result);

  const std::shared_ptr<OperationItem> item_;
  const Error error_;
  const OperationResult operationResult_;
  std::optional<QByteArray> newPath_;
  std::optional<WarningMessage> remark_;
  std::optional<FileMoment> handOverSince_;
  std::optional<uid_t> formerOwner_;
  bool handOverUnfinished_ = false;
};
