#pragma once

#include <functional>
#include <string>

// Runs `work` in a child process as the unprivileged user "nobody" when this
// process runs as root (as CI does), so that refused permissions are really
// refused; otherwise runs it here. Answers what `work` answered, or why the
// child failed.
std::string runUnprivileged(const std::function<std::string()>& work);
