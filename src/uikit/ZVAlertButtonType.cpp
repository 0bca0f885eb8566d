/*
 * Builds the two fixed lists of button values, each on its first use, and returns references, so
 * callers share one copy in the order of declaration.
 */
#include "uikit/ZVAlertButtonType.h"

const std::vector<ZVAlertButtonType>& ZVAlertButtonType::allCases() {
  static const std::vector<ZVAlertButtonType> all = {
      Support::suppressionButton,
      Support::readMoreButton,
      Response::first,
      Response::second,
      Response::third,
      Hidden::escBtn,
      Hidden::returnBtn,
  };
  return all;
}

const std::vector<ZVAlertButtonType::Response>& ZVAlertButtonType::allResponses() {
  static const std::vector<Response> all = {Response::first, Response::second, Response::third};
  return all;
}
