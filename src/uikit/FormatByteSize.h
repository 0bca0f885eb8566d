#pragma once

#include <QString>
#include <cstdint>

// A byte count with a binary unit from bytes to terabytes: the count itself
// up to 999 ("999 bytes", negative counts too), else the value in KB, MB, GB
// or TB (1 KB = 1024 bytes) with two decimals below 10, one below 100 and
// none above ("0.98 KB", "10.0 KB", "100 KB", "1024 TB"). The unit steps up
// once the value reaches 1000; nothing lies above TB.
QString formatByteSize(int64_t bytes);
