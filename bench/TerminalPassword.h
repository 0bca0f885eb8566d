#pragma once

// The administrator password for the real sudo, read from the terminal with
// echo off, for the programs here that start the root shell loop.
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace TerminalPassword {

inline const QString kSudo = QStringLiteral("/usr/bin/sudo");

inline bool sudoNeedsNoPassword() { return QProcess::execute(kSudo, {"-n", "true"}) == 0; }

// The empty password when sudo needs none.
inline std::optional<QByteArray> read() {
  if (sudoNeedsNoPassword()) return QByteArray();
  std::fprintf(stderr, "Password for sudo: ");
  termios saved{};
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::fprintf(stderr, "\n");
  QByteArray password = QByteArray::fromStdString(line);
  std::fill(line.begin(), line.end(), '\0');
  return password;
}

}  // namespace TerminalPassword
