/*
 * Lets a forked child do work with a user's rights and brings its answer back in a single socket
 * message. run makes the socket pair and forks; the child goes through childRuns to sendAnswer and
 * ends there, while the caller waits in receiveAnswer and then reaps it. Numbers travel as the raw
 * bytes of AnswerMessage, which both ends lay out alike as they are one program, and descriptors
 * as control data beside them.
 */
#include "rootfiles/UserRightsChild.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "desktop/UserDatabase.h"

namespace {

// The fixed part of an answer on the wire; the descriptors travel beside it.
struct AnswerMessage {
  int dropError = 0;
  int descriptorCount = 0;
  std::array<long long, 4> numbers{};
};

using ControlBuffer = union {
  char bytes[CMSG_SPACE(sizeof(int) * UserRightsChild::kMostDescriptors)];
  cmsghdr alignment;
};

// Sends the answer and its descriptors; system calls only.
void sendAnswer(int channel, const AnswerMessage& message, const int* descriptors) {
  AnswerMessage copy = message;
  iovec part{&copy, sizeof copy};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  ControlBuffer control{};
  if (message.descriptorCount > 0) {
    const size_t size = sizeof(int) * static_cast<size_t>(message.descriptorCount);
    header.msg_control = control.bytes;
    header.msg_controllen = CMSG_SPACE(size);
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(size);
    std::memcpy(CMSG_DATA(rights), descriptors, size);
  }
  // MSG_NOSIGNAL turns a vanished caller into an error instead of a SIGPIPE. Only an interrupted
  // call is repeated; after another failure the caller just reads the end of the channel.
  while (::sendmsg(channel, &header, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// Closes every descriptor but `channel` and `keep` (when not -1; 0, 1 and 2
// stay).
void closeAllBut(int channel, int keep) {
  const int low = keep >= 0 ? std::min(channel, keep) : channel;
  const int high = keep >= 0 ? std::max(channel, keep) : channel;
  // With channel 7 and keep 4 this closes 3, then 5 to 6, then 8 and up. The tests skip an empty
  // range, such as 3 to 2 when the lower one is 3.
  if (low > 3) ::close_range(3, static_cast<unsigned>(low - 1), 0);
  if (high > low + 1) ::close_range(static_cast<unsigned>(low + 1), static_cast<unsigned>(high - 1), 0);
  ::close_range(static_cast<unsigned>(high + 1), ~0u, 0);
}

[[noreturn]] void childRuns(int channel, int keep, const UserRightsChild::Rights& rights,
                            const std::function<void(UserRightsChild::ChildAnswer&)>& work) {
  closeAllBut(channel, keep);
  AnswerMessage message;
  UserRightsChild::ChildAnswer answer;
  // The groups and the gid go first, since giving up uid 0 takes away the right to change them.
  // Setting real, effective and saved ids together leaves none to go back to.
  if (::setgroups(rights.groups.size(), rights.groups.data()) != 0 ||
      ::setresgid(rights.gid, rights.gid, rights.gid) != 0 || ::setresuid(rights.uid, rights.uid, rights.uid) != 0 ||
      ::chdir("/") != 0) {
    message.dropError = errno;
    sendAnswer(channel, message, nullptr);
    ::_exit(0);
  }
  work(answer);
  message.numbers = answer.numbers;
  // The count bounds the copy out of the array: 9 becomes 4, -1 becomes 0.
  message.descriptorCount = std::min(std::max(answer.descriptorCount, 0), UserRightsChild::kMostDescriptors);
  sendAnswer(channel, message, answer.descriptors.data());
  ::_exit(0);
}

// Reads the child's answer: 0, or the errno of the passage.
int receiveAnswer(int channel, UserRightsChild::Received& received) {
  AnswerMessage message;
  iovec part{&message, sizeof message};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  ControlBuffer control{};
  header.msg_control = control.bytes;
  header.msg_controllen = sizeof control.bytes;
  ssize_t length;
  while ((length = ::recvmsg(channel, &header, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (length < 0) return errno;
  // Whatever came with it is ours to close, whole answer or not.
  for (cmsghdr* item = CMSG_FIRSTHDR(&header); item; item = CMSG_NXTHDR(&header, item)) {
    if (item->cmsg_level != SOL_SOCKET || item->cmsg_type != SCM_RIGHTS) continue;
    // cmsg_len counts the header but no trailing padding: with a 16-byte header, 28 gives (28 -
    // 16) / 4 = 3 descriptors.
    const size_t count = (item->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t index = 0; index < count; ++index) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(item) + index * sizeof(int), sizeof fd);
      received.descriptors.emplace_back(fd);
    }
  }
  // A child that ended without sending reads as length 0 and fails here; MSG_CTRUNC tells that
  // control data was cut short.
  if (length != static_cast<ssize_t>(sizeof message) || (header.msg_flags & MSG_CTRUNC)) return ECHILD;
  if (message.dropError) return message.dropError;
  if (static_cast<size_t>(message.descriptorCount) != received.descriptors.size()) return ECHILD;
  received.numbers = message.numbers;
  return 0;
}

}  // namespace

namespace UserRightsChild {

Rights rightsOf(uid_t uid, gid_t gid) { return Rights{uid, gid, UserDatabase::groupsOf(uid, gid)}; }

int run(const Rights& rights, const std::function<void(ChildAnswer&)>& work, Received& received, int keep) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return errno;
  FileDescriptor mine(ends[0]);
  FileDescriptor theirs(ends[1]);
  const pid_t child = ::fork();
  if (child < 0) return errno;
  if (child == 0) childRuns(theirs.get(), keep, rights, work);
  // Held open here, the child's end would keep recvmsg waiting forever for a child that died
  // without answering.
  theirs = FileDescriptor();
  const int error = receiveAnswer(mine.get(), received);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (error) received.descriptors.clear();
  return error;
}

}  // namespace UserRightsChild
