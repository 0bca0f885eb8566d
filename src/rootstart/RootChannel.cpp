#include "rootstart/RootChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/PipeWrite.h"

namespace {

constexpr int kLowestChannelFd = 10;

// Moves `fd` to a close-on-exec descriptor of at least 10.
int movedHigh(int fd) {
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kLowestChannelFd);
  ::close(fd);
  return moved;
}

// A connected pair of sockets that carries bytes from ends[1] to ends[0]
// only, as a pipe would. Unlike a pipe, a socket cannot be opened again
// through /proc/<pid>/fd/<n>: no process that can see a holder's
// descriptors (a process of the same user, while the holder is dumpable)
// reaches the channel that way.
bool oneWayPair(int ends[2]) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  ::shutdown(ends[0], SHUT_WR);
  ::shutdown(ends[1], SHUT_RD);
  return true;
}

void closeOnce(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

std::shared_ptr<RootChannel> RootChannel::open(QByteArray greeting) {
  std::shared_ptr<RootChannel> channel(new RootChannel);
  channel->greeting_ = std::move(greeting);
  int tasks[2];
  int answers[2];
  if (!oneWayPair(tasks)) return nullptr;
  if (!oneWayPair(answers)) {
    ::close(tasks[0]);
    ::close(tasks[1]);
    return nullptr;
  }
  channel->loopInput_ = movedHigh(tasks[0]);
  channel->input_ = movedHigh(tasks[1]);
  channel->answers_ = movedHigh(answers[0]);
  channel->loopOutput_ = movedHigh(answers[1]);
  channel->wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (channel->loopInput_ < 0 || channel->input_ < 0 || channel->answers_ < 0 || channel->loopOutput_ < 0 ||
      channel->wake_ < 0)
    return nullptr;
  return channel;
}

RootChannel::~RootChannel() {
  closeLoopEnds();
  closeInput();
  closeOnce(answers_);
  closeOnce(wake_);
}

void RootChannel::closeLoopEnds() {
  closeOnce(loopInput_);
  closeOnce(loopOutput_);
}

bool RootChannel::sendPasswordAndGreeting(const std::vector<char>& password) {
  std::lock_guard guard(inputLock_);
  if (input_ < 0) return false;
  // The line end goes on its own: a copy of the password with it would
  // stay behind unwiped.
  return PipeWrite::all(input_, password.data(), password.size()) && PipeWrite::all(input_, "\n", 1) &&
         PipeWrite::all(input_, greeting_.constData(), size_t(greeting_.size()));
}

bool RootChannel::send(const QByteArray& bytes) {
  std::lock_guard guard(inputLock_);
  return input_ >= 0 && PipeWrite::all(input_, bytes.constData(), size_t(bytes.size()));
}

void RootChannel::closeInput() {
  std::lock_guard guard(inputLock_);
  closeOnce(input_);
}

void RootChannel::interrupt() {
  interrupted_ = true;
  if (wake_ >= 0) ::eventfd_write(wake_, 1);
}

// Reads what the loop has answered so far onto the buffer; false at the
// end, on an error or once interrupted.
bool RootChannel::fill() {
  for (;;) {
    if (interrupted_) return false;
    pollfd watched[2] = {{answers_, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (interrupted_ || (watched[1].revents & POLLIN)) return false;
    char chunk[4096];
    const ssize_t count = ::read(answers_, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return false;
    buffered_.append(chunk, count);
    return true;
  }
}

std::optional<QByteArray> RootChannel::readLine() {
  for (;;) {
    const qsizetype end = buffered_.indexOf('\n');
    if (end >= 0) {
      QByteArray line = buffered_.left(end);
      buffered_.remove(0, end + 1);
      return line;
    }
    if (!fill()) return std::nullopt;
  }
}

std::optional<QByteArray> RootChannel::readExactly(qsizetype size) {
  while (buffered_.size() < size) {
    if (!fill()) return std::nullopt;
  }
  QByteArray bytes = buffered_.left(size);
  buffered_.remove(0, size);
  return bytes;
}
