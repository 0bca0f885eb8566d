// The start of a benchmark that takes one folder.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

// Checks that one folder was given (printing the usage otherwise) and picks
// the offscreen platform unless one is set. False: end with code 2.
inline bool acceptOneFolderArgument(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return false;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return true;
}
