#pragma once

#include <string>

// The names a test run gives what it makes outside its private folders, each
// holding the run's id (see TestRunId), and the run read back from a name.
// Reading a name back answers an empty id for a name that is not one of
// these.
class TestRunNames {
 public:
  // "trv<kind><run>", or "trv<kind><run>x<number>" when number is not 0.
  static std::string account(const std::string& run, char kind, int number = 0);
  static std::string runOfAccount(const std::string& name);
  // "Trevant test run <run>": the comment (GECOS) that marks an account as
  // made by the run.
  static std::string accountComment(const std::string& run);
  static std::string runOfAccountComment(const std::string& comment);

  // "/etc/sudoers.d/trevant-test-<run>"; its draft is the same with
  // ".draft" added.
  static std::string sudoersDropIn(const std::string& run);
  // The run of a drop-in or draft of /etc/sudoers.d, by its file name.
  static std::string runOfDropIn(const std::string& fileName);
  // "# Trevant test run <run>": the first line that marks a drop-in as
  // made by the run.
  static std::string dropInMark(const std::string& run);
  static std::string runOfDropInMark(const std::string& line);

  // A mkdtemp pattern in `base`: "<base>/trevant-<what>-<run>-XXXXXX".
  static std::string temporaryFolderPattern(const std::string& base, const std::string& what, const std::string& run);
  static std::string runOfFolder(const std::string& fileName);
};
