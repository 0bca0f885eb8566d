#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "operations/OperationPerformer.h"
#include "operations/PerformerTimings.h"

// Moves every item of a run to the Trash of its own file system, four at a time; refused items get a retry as root.
class RemovePerformer : public OperationPerformer, public std::enable_shared_from_this<RemovePerformer> {
 public:
  static std::shared_ptr<RemovePerformer> create(QByteArray destinationFolder, PerformerTimings timings = {});

  void perform(std::vector<std::shared_ptr<OperationItem>> items,
               std::shared_ptr<OperationPerformerListener> listener) override;
  std::weak_ptr<OperationPerformerListener> listener() const override { return listener_; }
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override { listener_ = std::move(listener); }
  const QByteArray& destinationFolder() const override { return destinationFolder_; }

 private:
  RemovePerformer(QByteArray destinationFolder, PerformerTimings timings);

  QByteArray destinationFolder_;
  PerformerTimings timings_;
  std::weak_ptr<OperationPerformerListener> listener_;
};
