#pragma once

// Text the stand-ins write for people and scripts to read.
#include <cctype>
#include <cstdio>
#include <string>

namespace StandInText {

// The length of the UTF-8 sequence at `at`; 0 when it is not valid there.
inline int utf8SequenceLength(const std::string& text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2
                             : (byte >> 4) == 0xE   ? 3
                             : (byte >> 3) == 0x1E  ? 4
                                                    : 0;
  if (length == 0 || at + size_t(length) > text.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return 0;
  }
  return length;
}

inline void appendEscaped(std::string& out, unsigned char byte) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  out += escaped;
}

// Valid UTF-8 unchanged, every other byte as \xNN. With `oneLine`, control
// bytes are written as \xNN too and a backslash as two, so that the text
// stays on one line and reads back unambiguously.
inline std::string printable(const std::string& text, bool oneLine = false) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const int length = utf8SequenceLength(text, at);
    if (oneLine && (byte < 0x20 || byte == 0x7F)) {
      appendEscaped(out, byte);
      ++at;
    } else if (oneLine && byte == '\\') {
      out += "\\\\";
      ++at;
    } else if (length > 0) {
      out.append(text, at, size_t(length));
      at += size_t(length);
    } else {
      appendEscaped(out, byte);
      ++at;
    }
  }
  return out;
}

// What `printable(text, true)` was made from: \\ is one backslash and \xNN
// the byte NN; everything else stands for itself.
inline std::string fromOneLine(const std::string& line) {
  std::string out;
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '\\') {
      out += '\\';
      ++at;
    } else if (line[at] == '\\' && at + 3 < line.size() && line[at + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(line[at + 2])) &&
               std::isxdigit(static_cast<unsigned char>(line[at + 3]))) {
      out += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
      at += 3;
    } else {
      out += line[at];
    }
  }
  return out;
}

}  // namespace StandInText
