#pragma once

class VolumesTableView;

// Told when a change of the sidebar's selected row begins and ends (the
// slide included), and asked about each press on a row. Held weakly.
class VolumesTableViewDelegate {
 public:
  virtual ~VolumesTableViewDelegate() = default;
  virtual void tableViewSelectionIsChanging(VolumesTableView* table) = 0;
  virtual void tableViewSelectionDidChange(VolumesTableView* table) = 0;
  // A press on a row, before the table acts on it; false keeps the table
  // from acting on the press.
  virtual bool shouldTrackCell(VolumesTableView* table, int row) = 0;
};
