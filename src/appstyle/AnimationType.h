#pragma once

// How a sliding container changes its view: `push` slides the new view in
// from the right over the current one; `pop` slides the current view out to
// the right and uncovers the new one.
enum class AnimationType {
  push,
  pop
};
