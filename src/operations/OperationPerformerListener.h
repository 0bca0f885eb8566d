#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

class OperationItem;
class OperationPerformer;

// What a performer reports to the operations model, from the performer's
// progress queue.
class OperationPerformerListener {
 public:
  virtual ~OperationPerformerListener() = default;
  virtual void didUpdateProgress(OperationPerformer& performer, double progress) = 0;
  virtual void didComplete(const std::vector<std::shared_ptr<OperationItem>>& items,
                           const QList<QByteArray>& removedPaths, const QList<QByteArray>& processedPaths) = 0;
};
