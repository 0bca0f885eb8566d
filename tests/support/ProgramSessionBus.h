#pragma once

#include <string>

// A session bus of the test program's own. CTest runs the programs side by
// side, and what one program's tests own on a shared bus (a stand-in file
// manager, a notification server) would answer another program's calls.
// The bus daemon is a child of the program, which ends it when it exits.
class ProgramSessionBus {
 public:
  // Starts dbus-daemon with its socket in `folder`, a private folder of the
  // run removed with it (a daemon killed outright leaves its socket behind),
  // and points DBUS_SESSION_BUS_ADDRESS at it. When no daemon starts, the
  // program ends with exit status 1, saying why on stderr: its tests would
  // otherwise meet every other program's on a shared bus.
  static void start(const std::string& folder);
};
