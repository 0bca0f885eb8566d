#pragma once

// Told by a draggable logo when a drag of it has ended and full disk access
// is then found granted.
class DraggableLogoViewListener {
 public:
  virtual ~DraggableLogoViewListener() = default;
  virtual void draggableLogoViewDidGrantAccess() = 0;
};
