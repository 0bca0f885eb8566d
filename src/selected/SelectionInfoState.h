#pragma once

#include <memory>

#include "foundation/BaseSelectionInfo.h"
#include "selected/SelectionInfo.h"

// The count and total size of the Selected list, which its footers show.
// Setters run on the main thread; updateSize() tells the listeners in a call
// queued on the main thread, so a footer redraws after the current event and
// sees the last values. Make it with std::make_shared: the queued call holds
// the state weakly, and a state that is gone by then tells no one.
class SelectionInfoState : public SelectionInfo, public std::enable_shared_from_this<SelectionInfoState> {
 public:
  SelectionInfoState() = default;
  SelectionInfoState(const SelectionInfoState&) = delete;
  SelectionInfoState& operator=(const SelectionInfoState&) = delete;

  ZVWeakObjects<SelectionInfoListener>& listeners() override { return listeners_; }
  void setListeners(ZVWeakObjects<SelectionInfoListener> listeners) { listeners_ = std::move(listeners); }
  SelectionInfoMode mode() const override { return values_.mode(); }
  void setMode(SelectionInfoMode mode) { values_.setMode(mode); }
  int64_t selectedCount() const override { return values_.selectedCount(); }
  void setSelectedCount(int64_t count) { values_.setSelectedCount(count); }
  // "Item" for a count of 1, "Items" otherwise (the application's table).
  QString countMetrix() const override { return values_.countMetrix(); }
  int64_t selectedSize() const override { return values_.selectedSize(); }
  void setSelectedSize(int64_t bytes) { values_.setSelectedSize(bytes); }

  bool leavesOutUnread() const override { return leavesOutUnread_; }

  // Stores the size, then the count and whether the size leaves out what
  // could not be read, then queues the listeners' call.
  void updateSize(int64_t size, int64_t count, bool leavesOutUnread = false);
  // Holds the listener weakly.
  void addListener(const std::shared_ptr<SelectionInfoListener>& listener);

 private:
  ZVWeakObjects<SelectionInfoListener> listeners_;
  BaseSelectionInfo values_;
  bool leavesOutUnread_ = false;
};
