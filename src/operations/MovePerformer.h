/*
 * Offers a move through the OperationPerformer interface: callers get an instance from create(),
 * then start the run with perform(), handing over the items and a listener.
 */
#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "operations/OperationPerformer.h"
#include "operations/PerformerTimings.h"

// Moves the items of a run into a folder one by one, each under a free name.
class MovePerformer : public OperationPerformer, public std::enable_shared_from_this<MovePerformer> {
 public:
  // The only way to get an instance, so that a shared_ptr owns it, as shared_from_this() requires.
  static std::shared_ptr<MovePerformer> create(QByteArray destinationFolder, PerformerTimings timings = {});

  void perform(std::vector<std::shared_ptr<OperationItem>> items,
               std::shared_ptr<OperationPerformerListener> listener) override;
  std::weak_ptr<OperationPerformerListener> listener() const override { return listener_; }
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override { listener_ = std::move(listener); }
  const QByteArray& destinationFolder() const override { return destinationFolder_; }

 private:
  MovePerformer(QByteArray destinationFolder, PerformerTimings timings);

  QByteArray destinationFolder_;
  PerformerTimings timings_;
  // Weak, so this reference does not keep the listener alive.
  std::weak_ptr<OperationPerformerListener> listener_;
};
