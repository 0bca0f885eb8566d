#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "uikit/WindowSystemMoves.h"

// Records the moves and resizes asked of the window system, for as long as
// it is installed.
class RecordingWindowSystemMoves : public WindowSystemMoves {
 public:
  struct Request {
    QWidget* window;
    bool move;
    Qt::Edges edges;
  };

  static std::shared_ptr<RecordingWindowSystemMoves> install() {
    auto moves = std::make_shared<RecordingWindowSystemMoves>();
    WindowSystemMoves::setShared(moves);
    return moves;
  }
  ~RecordingWindowSystemMoves() override = default;

  bool startMove(QWidget& window) override {
    requests.push_back({&window, true, {}});
    return true;
  }
  bool startResize(QWidget& window, Qt::Edges edges) override {
    requests.push_back({&window, false, edges});
    return true;
  }

  std::vector<Request> requests;
};

// Puts the window system's own moves back when a test ends.
struct WindowSystemMovesScope {
  std::shared_ptr<RecordingWindowSystemMoves> moves = RecordingWindowSystemMoves::install();
  ~WindowSystemMovesScope() { WindowSystemMoves::setShared(nullptr); }
};
