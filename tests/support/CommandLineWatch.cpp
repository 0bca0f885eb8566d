/*
 * Scans /proc for processes whose command line or environment holds the text, adding new finds to
 * those of earlier looks.
 */
#include "CommandLineWatch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string procFile(const std::string& path) {
  // A process that has ended, or whose environment may not be read, yields an empty string and so
  // no match.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

void CommandLineWatch::look() {
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string commandLine = procFile("/proc/" + pid + "/cmdline");
    const std::string environment = procFile("/proc/" + pid + "/environ");
    if (commandLine.find(text_) == std::string::npos && environment.find(text_) == std::string::npos) continue;
    std::string holder = pid + " " + commandLine;
    // The kernel separates arguments with NUL bytes; spaces make the entry printable.
    std::replace(holder.begin(), holder.end(), '\0', ' ');
    if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end()) holders_.push_back(holder);
  }
}
