/*
 * Turns a listener registration into a callback: the adapter owns the observable, which holds it
 * only weakly, so no ownership cycle forms.
 */
#include "foundation/ObservableBooleanWithBlock.h"

std::shared_ptr<ObservableBooleanWithBlock> ObservableBooleanWithBlock::create(
    std::shared_ptr<ObservableBoolean> observableBoolean, Block block) {
  if (!observableBoolean || !block) return nullptr;
  std::shared_ptr<ObservableBooleanWithBlock> adapter(
      new ObservableBooleanWithBlock(std::move(observableBoolean), std::move(block)));
  // Registering needs a shared_ptr to the finished adapter, which a constructor cannot supply, so
  // this step belongs to create().
  adapter->observableBoolean_->addWithListener(adapter);
  return adapter;
}

ObservableBooleanWithBlock::ObservableBooleanWithBlock(std::shared_ptr<ObservableBoolean> observableBoolean,
                                                       Block block)
    : block_(std::move(block)), observableBoolean_(std::move(observableBoolean)) {}

void ObservableBooleanWithBlock::observableBooleanValueChanged(ObservableBoolean& sender) {
  if (&sender == observableBoolean_.get()) block_(sender.value());
}
