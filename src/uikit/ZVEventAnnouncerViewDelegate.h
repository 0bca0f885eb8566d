#pragma once

class ZVEventAnnouncerView;

// Told of the state changes of a ZVEventAnnouncerView. Every message is
// optional: the empty default stands for a delegate that does not answer it.
class ZVEventAnnouncerViewDelegate {
 public:
  virtual ~ZVEventAnnouncerViewDelegate() = default;
  virtual void isInKeyWindowChanged(ZVEventAnnouncerView& view) {}
  virtual void isHoveredChanged(ZVEventAnnouncerView& view) {}
  virtual void isPressedChanged(ZVEventAnnouncerView& view) {}
  virtual void shouldSelect(ZVEventAnnouncerView& view) {}
};
