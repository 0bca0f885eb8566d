#pragma once

#include "TempDir.h"
#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/DraggableLogoViewListener.h"
#include "accessview/ZVFullDiskAccessManager.h"

#include <QByteArray>
#include <string>

// The folders an access probe may be pointed at: one it lists with an
// entry (granted), one empty and one missing (both refused). Both probes
// point at the chosen one while the object lives, and back at their own
// folders afterwards.
class ProbeFolders {
 public:
  enum class State {
    full,
    empty,
    missing
  };

  ProbeFolders() : savedShared_(SecurityAndPrivacyAccessManager::fullDiskProbePath()),
                   savedWindow_(ZVFullDiskAccessManager::probePath()) {
    dir_.writeFile("full/entry");
    dir_.makeDir("empty");
  }
  ~ProbeFolders() {
    SecurityAndPrivacyAccessManager::setFullDiskProbePath(savedShared_);
    ZVFullDiskAccessManager::setProbePath(savedWindow_);
  }
  ProbeFolders(const ProbeFolders&) = delete;
  ProbeFolders& operator=(const ProbeFolders&) = delete;

  QByteArray path(State state) const {
    const char* name = state == State::full ? "full" : state == State::empty ? "empty"
                                                                             : "missing";
    return QByteArray::fromStdString(dir_.file(name));
  }
  // Points both probes at the folder of `state`.
  void setBoth(State state) const {
    SecurityAndPrivacyAccessManager::setFullDiskProbePath(path(state));
    ZVFullDiskAccessManager::setProbePath(path(state));
  }

 private:
  TempDir dir_;
  QByteArray savedShared_;
  QByteArray savedWindow_;
};

// Counts the listener's calls.
struct CountingLogoListener : DraggableLogoViewListener {
  void draggableLogoViewDidGrantAccess() override { ++calls; }
  int calls = 0;
};
