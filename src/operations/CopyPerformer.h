/*
 * Puts the general transfer behind the performer interface. The destination folder, both progress
 * tasks and the stop request are forwarded to the one transfer member, while the listener is kept
 * here under its own lock. Instances come from create alone, because the constructor is private.
 */
#pragma once

#include <QByteArray>
#include <memory>
#include <mutex>
#include <vector>

#include "operations/ItemTransfer.h"
#include "operations/OperationFileSystem.h"
#include "operations/OperationPerformer.h"
#include "operations/PerformerTimings.h"

// Copies the items of a run into a folder one by one, each under a free name.
class CopyPerformer : public OperationPerformer, public std::enable_shared_from_this<CopyPerformer> {
 public:
  // Without a file system the platform's calls are used.
  static std::shared_ptr<CopyPerformer> create(QByteArray destinationFolder, PerformerTimings timings = {},
                                               std::shared_ptr<OperationFileSystem> fileSystem = nullptr);

  void perform(std::vector<std::shared_ptr<OperationItem>> items,
               std::shared_ptr<OperationPerformerListener> listener) override;
  std::weak_ptr<OperationPerformerListener> listener() const override;
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override;
  const QByteArray& destinationFolder() const override { return transfer_.destinationFolder(); }
  void stopAfterCurrentItem() override { transfer_.stopAfterCurrentItem(); }

  const OperationCountProgressTask& copyTask() const { return transfer_.transferTask(); }
  const OperationCountProgressTask& nameValidationTask() const { return transfer_.nameValidationTask(); }

 private:
  CopyPerformer(QByteArray destinationFolder, PerformerTimings timings, std::shared_ptr<OperationFileSystem> fileSystem);

  // Guards listener_ and nothing else; it is mutable so that the const getter can lock it.
  mutable std::mutex listenerMutex_;
  // Held weakly, so this member does not keep the listener alive; whoever reads it must lock it
  // and allow for null.
  std::weak_ptr<OperationPerformerListener> listener_;
  ItemTransfer transfer_;
};
