#include "scan/NameOrder.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the digit runs starting at a[i] and b[j] by value and moves both
// indexes past them.
int compareNumbers(std::string_view a, size_t& i, std::string_view b, size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  size_t startA = i, startB = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  size_t lengthA = i - startA, lengthB = j - startB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  int order = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

namespace NameOrder {

int compare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      int order = compareNumbers(a, i, b, j);
      if (order != 0) return order;
      continue;
    }
    auto left = static_cast<unsigned char>(a[i]);
    auto right = static_cast<unsigned char>(b[j]);
    if (left != right) return left < right ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace NameOrder
