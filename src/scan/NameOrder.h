#pragma once

#include <string_view>

// Orders raw file names byte by byte, except that runs of digits compare by
// their value ("file2" before "file10"); case counts.
namespace NameOrder {
int compare(std::string_view a, std::string_view b);
}  // namespace NameOrder
