#pragma once

#include <string>

#include "ScratchMount.h"
#include "TempDir.h"

// Two small FAT drives served by fusefat, each in a folder of its own: one
// that stays live and another whose daemon a test may stop (see
// StoppedFuseDaemon). For a run in a mount namespace of its own only (see
// PrivateMountNamespace).
struct FuseDrivePair {
  TempDir dir;
  ScratchMount live{folder("live"), "4M", ScratchMount::Kind::fatImage};
  ScratchMount other{folder("other"), "4M", ScratchMount::Kind::fatImage};

  bool mounted() const { return live.mounted() && other.mounted(); }

 private:
  std::string folder(const std::string& name) const {
    dir.makeDir(name);
    return dir.file(name);
  }
};
