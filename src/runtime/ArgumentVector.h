#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <vector>

// A null-terminated argument or environment vector for exec, over byte
// strings that live as long as the vector.
class ArgumentVector {
 public:
  explicit ArgumentVector(const QStringList& items) {
    for (const QString& item : items) bytes_.push_back(item.toLocal8Bit());
    pointAtBytes();
  }
  explicit ArgumentVector(const QList<QByteArray>& items) : bytes_(items.cbegin(), items.cend()) { pointAtBytes(); }
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;

  char* const* data() { return pointers_.data(); }

 private:
  void pointAtBytes() {
    for (QByteArray& item : bytes_) pointers_.push_back(item.data());
    pointers_.push_back(nullptr);
  }

  std::vector<QByteArray> bytes_;
  std::vector<char*> pointers_;
};
