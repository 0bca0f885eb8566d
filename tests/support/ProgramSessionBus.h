#pragma once

// A session bus of the test program's own. CTest runs the programs side by
// side, and what one program's tests own on a shared bus (a stand-in file
// manager, a notification server) would answer another program's calls.
// The bus daemon is a child of the program, which ends it when it exits.
class ProgramSessionBus {
 public:
  // Starts dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it. When no
  // daemon starts, the environment stays as it was, and says so on stderr.
  static void start();
};
