#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

class FileSystemItem;

// The children of a folder: a compact growable array of node pointers
// (16 bytes when empty). "No array yet" and "an empty array" differ, as a
// folder that never had a child has none. A scan hands a folder its
// children as one exact array in the tree's arena, which the list borrows
// (capacity 0) and copies to the heap only when it must grow.
class ChildList {
 public:
  ChildList() = default;
  ~ChildList() { release(); }
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;
  ChildList(ChildList&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  ChildList& operator=(ChildList&& other) noexcept {
    if (this != &other) {
      release();
      data_ = other.data_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.data_ = nullptr;
      other.size_ = other.capacity_ = 0;
    }
    return *this;
  }

  bool exists() const { return data_ != nullptr; }
  // The array lives on the heap, freed with the list.
  bool ownsHeap() const { return data_ && capacity_ > 0; }
  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  FileSystemItem* operator[](uint32_t index) const { return data_[index]; }
  FileSystemItem** begin() const { return data_; }
  FileSystemItem** end() const { return data_ + size_; }

  // Takes `count` children kept elsewhere for as long as the list lives.
  void borrow(FileSystemItem** items, uint32_t count) {
    release();
    data_ = items;
    size_ = count;
    capacity_ = 0;
  }

  void push_back(FileSystemItem* item) {
    if (size_ >= capacity_) grow(capacity_ == 0 ? size_ + 1 : capacity_ * 2);
    data_[size_++] = item;
  }
  void insert(uint32_t index, FileSystemItem* item) {
    push_back(item);
    for (uint32_t at = size_ - 1; at > index; --at) data_[at] = data_[at - 1];
    data_[index] = item;
  }
  void erase(uint32_t index) {
    for (uint32_t at = index; at + 1 < size_; ++at) data_[at] = data_[at + 1];
    --size_;
  }
  void set(uint32_t index, FileSystemItem* item) { data_[index] = item; }
  void clear() {
    release();
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  // Gives back unused room once a folder is complete.
  void shrinkToFit() {
    if (capacity_ > size_ && size_ > 0) grow(size_);
  }

 private:
  bool borrowed() const { return data_ && capacity_ == 0; }
  void release() {
    if (!borrowed()) std::free(data_);
  }
  void grow(uint32_t capacity) {
    if (borrowed()) {
      void* copy = std::malloc(sizeof(FileSystemItem*) * capacity);
      if (!copy) throw std::bad_alloc();
      std::memcpy(copy, data_, sizeof(FileSystemItem*) * size_);
      data_ = static_cast<FileSystemItem**>(copy);
      capacity_ = capacity;
      return;
    }
    void* moved = std::realloc(data_, sizeof(FileSystemItem*) * capacity);
    if (!moved) throw std::bad_alloc();
    data_ = static_cast<FileSystemItem**>(moved);
    capacity_ = capacity;
  }

  FileSystemItem** data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};
