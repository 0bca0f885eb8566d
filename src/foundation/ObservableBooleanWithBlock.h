#pragma once

#include <functional>
#include <memory>

#include "foundation/ObservableBoolean.h"

// Runs a block with the new value on every change of one observable boolean
// (not at creation). Keep the returned object alive for as long as the block
// should run; the observable holds it weakly.
class ObservableBooleanWithBlock : public ObservableBooleanListener {
 public:
  using Block = std::function<void(bool)>;

  // Nothing when the observable or the block is missing.
  static std::shared_ptr<ObservableBooleanWithBlock> create(std::shared_ptr<ObservableBoolean> observableBoolean,
                                                            Block block);

  void observableBooleanValueChanged(ObservableBoolean& sender) override;

 private:
  ObservableBooleanWithBlock(std::shared_ptr<ObservableBoolean> observableBoolean, Block block);

  Block block_;
  std::shared_ptr<ObservableBoolean> observableBoolean_;
};
