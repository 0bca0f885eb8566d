#pragma once

class AccessType;

// Told when a probe finds an access different from the cached one.
class AccessCacherListener {
 public:
  virtual ~AccessCacherListener() = default;
  virtual void accessCacherDidChangeAccess(const AccessType& type) = 0;
};
