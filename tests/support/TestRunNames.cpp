/*
 * Builds the names and marks that tie accounts, sudoers drop-ins and temporary folders to a run,
 * and reads the run back out of them. A reader undoes its builder by string checks alone, without
 * looking at the system, and passes what is left through TestRunId::isId. The builders do not
 * check their arguments, so a kind or folder word that the reader does not accept gives a name
 * that cannot be traced back.
 */
#include "TestRunNames.h"

#include <algorithm>

#include "TestRunId.h"

namespace {

constexpr char kDropInPrefix[] = "trevant-test-";
constexpr char kAccountCommentPrefix[] = "Trevant test run ";
constexpr char kDraftSuffix[] = ".draft";
constexpr size_t kRandomLength = 6;  // mkdtemp's XXXXXX

// Empty text fails, so a part missing from a name is refused.
bool allOf(const std::string& text, bool (*allowed)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isLetterOrDigit(char c) { return isDigit(c) || isLowerLetter(c) || (c >= 'A' && c <= 'Z'); }

std::string runOrNothing(const std::string& text) { return TestRunId::isId(text) ? text : std::string(); }

}  // namespace

std::string TestRunNames::account(const std::string& run, char kind, int number) {
  const std::string name = std::string("trv") + kind + run;
  return number == 0 ? name : name + "x" + std::to_string(number);
}

// The first 'x' ends the id, so an id holding one could not be read back. "trva12x3" leaves "12x3"
// and hands "12" to the id check; "trva12x" is refused, having no digits after the 'x'.
std::string TestRunNames::runOfAccount(const std::string& name) {
  if (name.size() < 5 || name.compare(0, 3, "trv") != 0 || !isLowerLetter(name[3])) return {};
  const std::string rest = name.substr(4);
  const size_t number = rest.find('x');
  if (number != std::string::npos && !allOf(rest.substr(number + 1), isDigit)) return {};
  return runOrNothing(rest.substr(0, number));
}

std::string TestRunNames::accountComment(const std::string& run) { return kAccountCommentPrefix + run; }

std::string TestRunNames::runOfAccountComment(const std::string& comment) {
  if (comment.rfind(kAccountCommentPrefix, 0) != 0) return {};
  // sizeof counts the closing NUL, hence the 1 taken off.
  return runOrNothing(comment.substr(sizeof kAccountCommentPrefix - 1));
}

std::string TestRunNames::sudoersDropIn(const std::string& run) { return "/etc/sudoers.d/" + (kDropInPrefix + run); }

std::string TestRunNames::runOfDropIn(const std::string& fileName) {
  if (fileName.rfind(kDropInPrefix, 0) != 0) return {};
  std::string run = fileName.substr(sizeof kDropInPrefix - 1);
  const size_t suffix = sizeof kDraftSuffix - 1;
  if (run.size() > suffix && run.compare(run.size() - suffix, suffix, kDraftSuffix) == 0) run.resize(run.size() - suffix);
  return runOrNothing(run);
}

std::string TestRunNames::dropInMark(const std::string& run) { return "# " + accountComment(run); }

std::string TestRunNames::runOfDropInMark(const std::string& line) {
  return line.rfind("# ", 0) == 0 ? runOfAccountComment(line.substr(2)) : std::string();
}

std::string TestRunNames::temporaryFolderPattern(const std::string& base, const std::string& what,
                                                 const std::string& run) {
  return base + "/trevant-" + what + "-" + run + "-" + std::string(kRandomLength, 'X');
}

std::string TestRunNames::runOfFolder(const std::string& fileName) {
  // "trevant-<what>-<run>-<random>", read from both ends.
  constexpr char kPrefix[] = "trevant-";
  const size_t prefix = sizeof kPrefix - 1;
  // The 4 is the least the rest can take: one letter, a dash, one id character and the dash before
  // the random part. It also keeps the positions below in range.
  if (fileName.rfind(kPrefix, 0) != 0 || fileName.size() < prefix + kRandomLength + 4) return {};
  const size_t randomStart = fileName.size() - kRandomLength;
  if (fileName[randomStart - 1] != '-' || !allOf(fileName.substr(randomStart), isLetterOrDigit)) return {};
  const std::string middle = fileName.substr(prefix, randomStart - 1 - prefix);
  // The first dash ends the word, and a dash further on stays in the id. In "trevant-a-1-abcdef"
  // the middle is "a-1", the word "a" and the run "1".
  const size_t dash = middle.find('-');
  if (dash == std::string::npos || !allOf(middle.substr(0, dash), isLowerLetter)) return {};
  return runOrNothing(middle.substr(dash + 1));
}
