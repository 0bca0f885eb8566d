#pragma once

#include <QString>
#include <optional>

// The application's name from its bundle information, or none.
std::optional<QString> applicationName();
