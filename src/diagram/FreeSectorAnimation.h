#pragma once

class DiagramRoot;
class RadialController;

// Whether a volume root shows its free space beside the used part of the
// turn, and the one-second animation that switches it: the used part
// shrinks to the occupied share of the capacity or grows back to the full
// turn. Part of the diagram's controller, whose one-second animation drives
// it.
class FreeSectorAnimation {
 public:
  explicit FreeSectorAnimation(RadialController& diagram) : diagram_(diagram) {}
  FreeSectorAnimation(const FreeSectorAnimation&) = delete;
  FreeSectorAnimation& operator=(const FreeSectorAnimation&) = delete;

  // Takes the root's own choice and the share of the turn that follows.
  void followRoot(const DiagramRoot& root);
  // No root: no free-space sector and a full turn.
  void clear();
  void setDrawFreeSector();
  void updateFreeSectorAnimationValue(float value);
  void stopFreeSectorAnimation();

 private:
  void repointAfterFreeSectorStep();

  RadialController& diagram_;
  bool drawFreeSector_ = false;
  double fullRatio_ = 1.0;
};
