#pragma once

// Copies an entry's extended attributes to its copy. A target that keeps no
// extended attributes (ENOTSUP), or refuses a name outside the user
// namespace that only a privileged process may set, is passed over as
// `cp -a` does; any other failure is the copy's.
namespace ExtendedAttributes {
// Between two open descriptors (files and folders): 0, or errno.
int copy(int fromFd, int toFd);
// Between the entry `fromName` of folder `fromFolder` and the entry
// `toName` of `toFolder`, without following a link as the last name (links,
// FIFOs, sockets, devices, which are not opened): 0, or errno.
int copyAt(int fromFolder, const char* fromName, int toFolder, const char* toName);
}  // namespace ExtendedAttributes
