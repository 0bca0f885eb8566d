#pragma once

// Where the support dialog reads and writes whether a profile report should
// go with a message.
class NeedToAttachProfileDataSource {
 public:
  virtual ~NeedToAttachProfileDataSource() = default;
  virtual bool isNeedToAttachProfileReport() const = 0;
  virtual void setIsNeedToAttachProfileReport(bool value) = 0;
};
