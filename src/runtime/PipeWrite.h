#pragma once

#include <cstddef>

// Writing to a pipe whose reader may already be gone.
namespace PipeWrite {
// Writes all of `data` to `fd`; false when the reader has gone (EPIPE) or
// the write failed. A reader that has ended must not take the application
// down with SIGPIPE, so the signal is held back on this thread and a pending
// one discarded.
bool all(int fd, const char* data, size_t size);
}  // namespace PipeWrite
