#include "scan/ItemArena.h"

#include <cstdint>
#include <cstring>

#include "scan/FileSystemItem.h"

ItemArena::~ItemArena() {
  for (FileSystemItem* node : destructibles_) node->~FileSystemItem();
}

void* ItemArena::allocate(size_t size, size_t align) {
  auto aligned = [align](char* at) {
    auto value = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>((value + align - 1) & ~(std::uintptr_t(align) - 1));
  };
  if (size > kChunkSize / 4) {
    // A long root path or a large record gets a chunk of its own.
    chunks_.emplace_back(new char[size + align]);
    oversized_ += size + align;
    return aligned(chunks_.back().get());
  }
  char* start = cursor_ ? aligned(cursor_) : nullptr;
  if (!start || start + size > end_) {
    chunks_.emplace_back(new char[kChunkSize]);
    cursor_ = chunks_.back().get();
    end_ = cursor_ + kChunkSize;
    start = aligned(cursor_);
  }
  cursor_ = start + size;
  return start;
}

std::string_view ItemArena::copyName(std::string_view bytes) {
  if (bytes.empty()) return {};
  char* place = static_cast<char*>(allocate(bytes.size(), 1));
  std::memcpy(place, bytes.data(), bytes.size());
  return {place, bytes.size()};
}
