#pragma once

#include <string>
#include <vector>

// Looks for a text in the command line and the environment of every
// process, as a test looks for a secret that must stay out of both: every
// local user may read any process's command line, and a user's processes
// read each other's environments.
class CommandLineWatch {
 public:
  explicit CommandLineWatch(std::string text) : text_(std::move(text)) {}

  // Looks once through every process running now.
  void look();
  // "<pid> <command line>" of each process seen holding the text, each once.
  const std::vector<std::string>& holders() const { return holders_; }

 private:
  std::string text_;
  std::vector<std::string> holders_;
};
