#pragma once

#include <optional>

class SignedIconsToolBarViewController;

class SignedIconsToolBarDelegate {
 public:
  virtual ~SignedIconsToolBarDelegate() = default;
  // Sent on every change of the selected index, by a click or by the client.
  virtual void toolBarDidSelectItemAt(SignedIconsToolBarViewController& toolBar, std::optional<int> index) = 0;
};
