#pragma once

#include <set>

// The edges, sizes and centres a layout constraint can tie, numbered as the
// design numbers them. Leading and trailing are left and right in a
// left-to-right layout and the other way round in a right-to-left one.
enum class LayoutAttribute {
  notAnAttribute = 0,
  left = 1,
  right = 2,
  top = 3,
  bottom = 4,
  leading = 5,
  trailing = 6,
  width = 7,
  height = 8,
  centerX = 9,
  centerY = 10,
};

// A set of attributes to pin, iterated in the order of their numbers.
using LayoutAttributes = std::set<LayoutAttribute>;
