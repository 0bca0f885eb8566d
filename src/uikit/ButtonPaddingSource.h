#pragma once

// A cell that tells its button how far its title sits from its image.
class ButtonPaddingSource {
 public:
  virtual ~ButtonPaddingSource() = default;
  virtual double textPadding() const = 0;
};
