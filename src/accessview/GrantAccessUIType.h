#pragma once

// Where a grant-access panel is shown; picks a column of the layout table.
enum class GrantAccessUIType {
  window = 0,
  preferences = 1
};
