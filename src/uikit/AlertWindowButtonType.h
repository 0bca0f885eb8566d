#pragma once

#include <array>

// The controls of the config-driven alert window, in the order they are
// configured.
enum class AlertWindowButtonType {
  m_okButton,
  m_cancelButton,
  thirdButton,
  m_checkboxButton,
  readMoreButton
};

namespace AlertWindowButtonTypes {

inline constexpr std::array<AlertWindowButtonType, 5> allCases = {
    AlertWindowButtonType::m_okButton, AlertWindowButtonType::m_cancelButton, AlertWindowButtonType::thirdButton,
    AlertWindowButtonType::m_checkboxButton, AlertWindowButtonType::readMoreButton};

}  // namespace AlertWindowButtonTypes
