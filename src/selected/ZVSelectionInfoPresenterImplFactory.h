#pragma once

#include <memory>

#include "selected/ZVSelectionInfoUIConfigurator.h"

class ZVSelectionInfoPresenterImpl;

// Builds the application's selection-info footers: its fonts, colours and
// distances, and decimal size texts ("1.2 GB").
class ZVSelectionInfoPresenterImplFactory {
 public:
  static std::shared_ptr<ZVSelectionInfoPresenterImpl> generateSelectionInfoPresenter();
  // The styles and distances generateSelectionInfoPresenter uses.
  static ZVSelectionInfoUIConfigurator applicationConfigurator();
};
