#pragma once

class ListProxyController;

// Told by the list facade when the active list or its selection changed.
class ListProxyControllerListener {
 public:
  virtual ~ListProxyControllerListener() = default;
  virtual void listProxyControllerDidChange(ListProxyController& proxy) = 0;
};
