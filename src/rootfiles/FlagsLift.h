#pragma once

#include <functional>

// Lets an entry leave its folder, or come back to it, for a moment: asked
// right before the few calls that change the folder (making the place the
// entry is taken to, the rename, a put back, removing that place), and told
// right after, so that whatever keeps the folder shut (its immutable or
// append-only flag) is lifted for those calls alone.
class FlagsLift {
 public:
  virtual ~FlagsLift() = default;
  // Lifts the folder's flags: 0, or the errno of why they cannot be lifted now.
  virtual int lift() = 0;
  // Puts the folder's flags back.
  virtual void restore() = 0;
  // Lets the entry itself leave (lifts its own flags), asked right before
  // the rename that takes it out, once the folder's are lifted, where
  // nothing writes those flags down first (an entry taken aside has its own
  // lifted by AsideFolder, which records them): 0, or the errno.
  virtual int liftEntry() { return 0; }

  // Runs `calls` (answering 0 or an errno) with the flags `lift` stands for,
  // when there is one, lifted right before and put back right after: their
  // answer, or why the flags could not be lifted.
  static int around(FlagsLift* lift, const std::function<int()>& calls) {
    if (lift) {
      if (const int error = lift->lift()) {
        lift->restore();
        return error;
      }
    }
    const int error = calls();
    if (lift) lift->restore();
    return error;
  }
};
