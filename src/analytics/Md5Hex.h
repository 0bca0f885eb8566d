#pragma once

#include <QString>
#include <optional>

// The MD5 digest (RFC 1321) of the text's UTF-8 bytes as 32 lower-case hex
// digits; none when the text is not valid UTF-16 (a lone surrogate), which
// has no UTF-8 form.
std::optional<QString> md5Hex(const QString& text);
