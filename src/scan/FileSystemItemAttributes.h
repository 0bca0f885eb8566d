#pragma once

#include <QByteArray>
#include <QDateTime>

// The dates of a folder; each is null when the file system does not know it.
class FileSystemItemAttributes {
 public:
  static FileSystemItemAttributes fromPath(const QByteArray& path);

  QDateTime fileModificationDate() const { return modification_; }
  void setFileModificationDate(const QDateTime& date) { modification_ = date; }
  QDateTime fileCreationDate() const { return creation_; }
  void setFileCreationDate(const QDateTime& date) { creation_ = date; }
  QDateTime lastAccessDate() const { return access_; }
  void setLastAccessDate(const QDateTime& date) { access_ = date; }

 private:
  QDateTime modification_;
  QDateTime creation_;
  QDateTime access_;
};
