#pragma once

#include <string_view>

// Orders raw file names byte by byte, except that runs of digits compare by
// their value ("file2" before "file10"); case counts.
namespace NameOrder {
int compare(std::string_view a, std::string_view b);
// The same with case folded: letters compare by their folded UTF-8 code
// points ("alpha" before "Beta", "file2" before "FILE10"); bytes that are
// not UTF-8 compare by value, after every character. Names equal but for
// case compare equal.
int compareCaseFolded(std::string_view a, std::string_view b);
}  // namespace NameOrder
