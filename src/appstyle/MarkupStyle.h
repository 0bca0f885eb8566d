#pragma once

#include "appstyle/TextAttributes.h"

#include <QString>

// The style of one tag of a markup text: its name and the attributes the text
// inside the tag takes. A style without attributes changes nothing.
struct MarkupStyle {
  QString name;
  TextAttributes attributes;

  bool operator==(const MarkupStyle&) const = default;
};
