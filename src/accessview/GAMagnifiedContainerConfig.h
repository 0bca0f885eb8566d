#pragma once

#include <QPointer>
#include <QWidget>

// What a magnified circle's badge shows: the number of a step, or the check
// mark of granted access.
struct GAMagnifiedContainerTopContentType {
  enum class Kind {
    label,
    image
  };
  Kind kind = Kind::label;
  int number = 0;  // the step, for a label

  static GAMagnifiedContainerTopContentType label(int number) { return {Kind::label, number}; }
  static GAMagnifiedContainerTopContentType image() { return {Kind::image, 0}; }
  bool operator==(const GAMagnifiedContainerTopContentType&) const = default;
};

// A magnified circle's content and distances, in points: the circle's width,
// the badge's top and right distances and the circle's top and right
// distances from the container's edges.
struct GAMagnifiedContainerConfig {
  QPointer<QWidget> content;  // the step shown in the circle; none at first
  GAMagnifiedContainerTopContentType topContentType = GAMagnifiedContainerTopContentType::label(0);
  double contentWidth = 0;
  double topViewTopSpace = 0;
  double topViewRightSpace = 0;
  double contentTopSpace = 0;
  double contentRightSpace = 0;
};
