#pragma once

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>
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
    // Where the drag began, as the window system was told (a move asked for
    // without it: none).
    std::optional<QPoint> globalPress;
  };

  static std::shared_ptr<RecordingWindowSystemMoves> install() {
    auto moves = std::make_shared<RecordingWindowSystemMoves>();
    WindowSystemMoves::setShared(moves);
    return moves;
  }
  ~RecordingWindowSystemMoves() override = default;

  bool startMove(QWidget& window) override {
    requests.push_back({&window, true, {}, std::nullopt});
    return true;
  }
  bool startMoveFrom(QWidget& window, QPoint globalPress) override {
    requests.push_back({&window, true, {}, globalPress});
    return true;
  }
  bool startResize(QWidget& window, Qt::Edges edges) override {
    requests.push_back({&window, false, edges, std::nullopt});
    return true;
  }

  int moveCount() const {
    return int(std::count_if(requests.begin(), requests.end(), [](const Request& request) { return request.move; }));
  }

  std::vector<Request> requests;
};

// Puts the window system's own moves back when a test ends.
struct WindowSystemMovesScope {
  std::shared_ptr<RecordingWindowSystemMoves> moves = RecordingWindowSystemMoves::install();
  ~WindowSystemMovesScope() { WindowSystemMoves::setShared(nullptr); }
};

// The platform's drag distance: the least travel of the pointer that makes a
// press with the button held a drag.
inline int startDragDistance() { return QGuiApplication::styleHints()->startDragDistance(); }

// What the window system delivers when the user presses `button` at `at` in
// `window`, moves the pointer by `travel` with the button held (not at all
// when it is null) and releases it there.
inline void pressMoveAndRelease(QWindow* window, QPoint at, QPoint travel, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(window, button, {}, at);
  if (!travel.isNull()) QTest::mouseMove(window, at + travel);
  QTest::mouseRelease(window, button, {}, at + travel);
}
