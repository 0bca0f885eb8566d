#include "scan/NameOrder.h"

#include <QChar>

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

// The code point of the UTF-8 sequence at a[i], folded, and moves i past
// it. A byte that starts no valid sequence stands for itself, above every
// code point.
char32_t nextFolded(std::string_view a, size_t& i) {
  const auto lead = static_cast<unsigned char>(a[i]);
  if (lead < 0x80) {
    ++i;
    return lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead;
  }
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3
                                       : lead >= 0xC2   ? 2
                                                        : 0;
  char32_t point = lead & (0x7F >> length);
  bool valid = length > 0 && lead < 0xF5 && i + length <= a.size();
  for (size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(a[i + k]);
    valid = (next & 0xC0) == 0x80;
    point = (point << 6) | (next & 0x3F);
  }
  const char32_t smallest = length == 3 ? 0x800 : 0x10000;
  if (!valid || (length > 2 && point < smallest) || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    ++i;
    return 0x110000 + lead;
  }
  i += length;
  return QChar::toCaseFolded(point);
}

char32_t nextByte(std::string_view a, size_t& i) { return static_cast<unsigned char>(a[i++]); }

// Walks both names character by character (as `next` reads them), digit
// runs by value.
template <typename NextChar>
int compareBy(std::string_view a, std::string_view b, NextChar next) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      int order = compareNumbers(a, i, b, j);
      if (order != 0) return order;
      continue;
    }
    const char32_t left = next(a, i);
    const char32_t right = next(b, j);
    if (left != right) return left < right ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

namespace NameOrder {

int compare(std::string_view a, std::string_view b) { return compareBy(a, b, nextByte); }

int compareCaseFolded(std::string_view a, std::string_view b) { return compareBy(a, b, nextFolded); }

}  // namespace NameOrder
