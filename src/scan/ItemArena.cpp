#include "scan/ItemArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "runtime/MappedMemory.h"
#include "scan/FileSystemItem.h"

namespace {

char* alignedUp(char* at, size_t align) {
  auto value = reinterpret_cast<std::uintptr_t>(at);
  return reinterpret_cast<char*>((value + align - 1) & ~(std::uintptr_t(align) - 1));
}

}  // namespace

ItemArena::~ItemArena() {
  destroyNodes();
  for (const Chunk& chunk : chunks_) MappedMemory::unmap(chunk.start, chunk.size);
}

void ItemArena::destroyNodes() {
  for (FileSystemItem* node : destructibles_) node->~FileSystemItem();
  destructibles_.clear();
}

char* ItemArena::newChunk(size_t size) {
  char* start = static_cast<char*>(MappedMemory::map(size, kChunkAlign));
  constexpr size_t kHugePage = 2 << 20;
  if (size >= kHugePage) madvise(start, size, MADV_HUGEPAGE);
  // Without the call (older kernels) the pages come as they are touched.
  madvise(start, size, MADV_POPULATE_WRITE);
  new (start) ChunkHeader{tree_, this};
  chunks_.push_back({start, size});
  reserved_ += size;
  return start + sizeof(ChunkHeader);
}

void* ItemArena::allocate(size_t size, size_t align) {
  if (size > kFirstChunkSize / 4) {
    // A large record gets a chunk of its own.
    return newChunk(MappedMemory::wholePages(size + sizeof(ChunkHeader)));
  }
  char* start = cursor_ ? alignedUp(cursor_, align) : nullptr;
  if (!start || start + size > end_) {
    const size_t needed = MappedMemory::wholePages(sizeof(ChunkHeader) + size + align);
    const size_t chunkSize = std::max(nextChunkSize_, needed);
    nextChunkSize_ = std::min(nextChunkSize_ * 2, kLargestChunkSize);
    cursor_ = newChunk(chunkSize);
    end_ = cursor_ - sizeof(ChunkHeader) + chunkSize;
    start = alignedUp(cursor_, align);
  }
  cursor_ = start + size;
  return start;
}

char* ItemArena::allocateNamed(std::string_view name, size_t size, size_t align) {
  if (name.size() > kLongestName) throw std::length_error("node name too long");
  const size_t room = name.size() + roomBefore(name.size());
  // The node goes where the name's room ends, aligned; the name is written
  // so that it ends right at the node.
  const size_t span = room + size + align - 1;
  char* block = static_cast<char*>(allocate(span, 1));
  char* node = alignedUp(block + room, align);
  if (cursor_ == block + span) cursor_ = node + size;  // what alignment left over stays free

  // An empty name (a special item's) may have no data to copy from.
  if (!name.empty()) std::memcpy(node - roomBefore(name.size()) - name.size(), name.data(), name.size());
  return node;
}

size_t ItemArena::roomBefore(size_t nameLength) { return FileSystemItem::roomBeforeNode(nameLength); }

void ItemArena::releaseUnusedTail() {
  if (!cursor_) return;
  char* unused = alignedUp(cursor_, MappedMemory::pageSize());
  if (unused < end_) madvise(unused, static_cast<size_t>(end_ - unused), MADV_DONTNEED);
}

std::string_view ItemArena::copyName(std::string_view bytes) {
  if (bytes.empty()) return {};
  char* place = static_cast<char*>(allocate(bytes.size(), 1));
  std::memcpy(place, bytes.data(), bytes.size());
  return {place, bytes.size()};
}

FileSystemItem** ItemArena::allocatePointers(size_t count) {
  return static_cast<FileSystemItem**>(allocate(count * sizeof(FileSystemItem*), alignof(FileSystemItem*)));
}
