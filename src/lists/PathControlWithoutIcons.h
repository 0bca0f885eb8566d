#pragma once

#include "lists/ComponentsPathControl.h"

// A path bar whose components show titles only, never an image.
class PathControlWithoutIcons : public ComponentsPathControl {
  Q_OBJECT

 public:
  using ComponentsPathControl::ComponentsPathControl;

  // Shows the address, then takes the image off every component.
  void setURL(const QUrl& url) override;
};
