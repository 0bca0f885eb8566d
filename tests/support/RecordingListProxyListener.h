#pragma once

#include <vector>

#include "lists/ListProxyController.h"
#include "lists/ListProxyControllerListener.h"

// Records what the list facade tells its listener: the active list at each
// report.
class RecordingListProxyListener : public ListProxyControllerListener {
 public:
  void listProxyControllerDidChange(ListProxyController& proxy) override { reports.push_back(proxy.activeType()); }
  int told() const { return static_cast<int>(reports.size()); }
  void reset() { reports.clear(); }

  std::vector<ActiveControllerType> reports;
};
