#pragma once

#include <QByteArray>
#include <QList>

#include "platform/FileIdentity.h"

// An item handed to root: its path, and which file-system object the user
// chose at that path. Root acts only on that object; whatever else stands at
// the path by then is left alone.
struct ChosenItem {
  QByteArray path;
  FileIdentity identity;

  friend bool operator==(const ChosenItem&, const ChosenItem&) = default;
};

using ChosenItems = QList<ChosenItem>;
