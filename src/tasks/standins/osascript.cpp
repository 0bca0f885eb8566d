// A stand-in for the script runner the task builders call as `osascript`:
// it reads its program from standard input or from -e arguments and knows
// only the statements our builders write:
//   try / on error <message> number <number> / end try
//   tell application "<name>" / end tell, activate
//   with timeout of <n> seconds / end timeout (no time limit is kept)
//   set <variable> to <expression>, set <variable> to {},
//   set end of <list> to <expression>, log <expression>,
//   error <text> [number <n>]; <text> as POSIX file is the path <text>
//   in "System Events": delete login item <name>,
//                       get the properties of every login item
//     (login items are the desktop entries of ~/.config/autostart)
//   in "Finder": item <path> (the entry itself must exist),
//                set locked of <item> to false|true (the immutable and
//                append-only flags, changed through the item's opened
//                folder), [set <variable> to] delete <list or path>
//                (into the freedesktop.org Trash of the user that runs it,
//                moved by name under its opened folder; the first item
//                refused ends the statement)
//   in "System Preferences": every statement does nothing.
// Errors: -1728 no such item, -5000 refused, -2741 unknown statement. Text
// that is not UTF-8 is written with each bad byte as \xNN.
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>

#include "StandInText.h"
#include "desktop/UserFolders.h"
#include "files/FileImmutability.h"
#include "files/FileStatus.h"
#include "rootfiles/ChosenEntry.h"
#include "runtime/PathBytes.h"
#include "trash/FreedesktopTrash.h"

namespace {

constexpr int kNoSuchItem = -1728;
constexpr int kRefused = -5000;
constexpr int kUnknownStatement = -2741;

// Carries failures found here and those the script raises with its own error statement alike.
// Runner::runTry turns it into the handler's variables; uncaught, it reaches main, which prints it
// and exits with 1.
struct ScriptError {
  int number;
  std::string message;
};

// ---- tokens -------------------------------------------------------------

struct Token {
  // The kind keeps a quoted "try" or "(" from acting as a keyword or a bracket: the text alone
  // would be the same, since a string is stored without its quotes and with its escapes resolved.
  enum Kind {
    word,
    number,
    string,
    symbol,
    lineEnd
  } kind;
  std::string text;
};

// Refuses nothing: a character that fits no other kind becomes a one-character symbol, and
// rejection is left to the run. Line ends stay as tokens because statementsOf needs them. For
// example, set x to "a" & -5 gives the words set, x and to, the string a, the symbol & and the
// number -5.
std::vector<Token> tokenize(const std::string& source) {
  std::vector<Token> tokens;
  size_t at = 0;
  auto isWordStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  auto isWordPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while (at < source.size()) {
    // The comment test below comes before the number test, so two dashes start a comment, while
    // one dash right before a digit belongs to the number. A comment stops before its newline,
    // which therefore still ends the statement.
    const char c = source[at];
    if (c == '\n' || c == '\r') {
      tokens.push_back({Token::lineEnd, "\n"});
      ++at;
    } else if (c == ' ' || c == '\t') {
      ++at;
    } else if (c == '#' || source.compare(at, 2, "--") == 0) {
      while (at < source.size() && source[at] != '\n') ++at;
    } else if (c == '"') {
      std::string value;
      ++at;
      // Without a closing quote the literal runs to the end of the source.
      while (at < source.size() && source[at] != '"') {
        char next = source[at++];
        // Consuming the character after the backslash here keeps \" from ending the literal. Apart
        // from n, r and t, an escaped character stands for itself.
        if (next == '\\' && at < source.size()) {
          const char escaped = source[at++];
          next = escaped == 'n' ? '\n' : escaped == 'r' ? '\r'
                                     : escaped == 't'   ? '\t'
                                                        : escaped;
        }
        value += next;
      }
      ++at;  // the closing quote
      tokens.push_back({Token::string, value});
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && at + 1 < source.size() && std::isdigit(static_cast<unsigned char>(source[at + 1])))) {
      size_t end = at + 1;
      while (end < source.size() && std::isdigit(static_cast<unsigned char>(source[end]))) ++end;
      tokens.push_back({Token::number, source.substr(at, end - at)});
      at = end;
    } else if (isWordStart(c)) {
      size_t end = at + 1;
      while (end < source.size() && isWordPart(source[end])) ++end;
      tokens.push_back({Token::word, source.substr(at, end - at)});
      at = end;
    } else {
      tokens.push_back({Token::symbol, std::string(1, c)});
      ++at;
    }
  }
  return tokens;
}

using Statement = std::vector<Token>;

// Statements end at a line end outside parentheses (a string literal may
// span lines: the log statement of the error handler does).
std::vector<Statement> statementsOf(const std::vector<Token>& tokens) {
  // The last element is the statement being filled. Blank lines add no element, because a new one
  // is opened only once the last has tokens; one left empty at the end is dropped.
  std::vector<Statement> statements(1);
  int depth = 0;
  for (const Token& token : tokens) {
    if (token.kind == Token::symbol && token.text == "(") ++depth;
    if (token.kind == Token::symbol && token.text == ")") --depth;
    // Within parentheses a line end is skipped, so an expression broken across lines there stays
    // one statement. Testing for <= 0 rather than == 0 lets line ends still count after a stray
    // closing parenthesis.
    if (token.kind == Token::lineEnd && depth <= 0) {
      if (!statements.back().empty()) statements.emplace_back();
      continue;
    }
    if (token.kind != Token::lineEnd) statements.back().push_back(token);
  }
  if (statements.back().empty()) statements.pop_back();
  return statements;
}

// Serves the messages of unknown statements: quotes are put back, but escapes are not, and tokens
// are joined by single spaces whatever the source had.
std::string textOf(const Statement& statement) {
  std::string text;
  for (const Token& token : statement) {
    if (!text.empty()) text += ' ';
    text += token.kind == Token::string ? '"' + token.text + '"' : token.text;
  }
  return text;
}

// Matches word tokens only, so a quoted word does not count, and it matches a prefix. Callers that
// need an exact form must test size() as well.
bool startsWith(const Statement& statement, std::initializer_list<const char*> words) {
  size_t index = 0;
  for (const char* word : words) {
    if (index >= statement.size() || statement[index].kind != Token::word || statement[index].text != word)
      return false;
    ++index;
  }
  return true;
}

// ---- blocks -------------------------------------------------------------

struct Node {
  enum Kind {
    simple,
    tryBlock,
    tellBlock,
    timeoutBlock
  } kind = simple;
  // Filled for simple nodes; a block keeps its contents in `body`, and its opening and closing
  // lines are not stored.
  Statement statement;
  std::vector<Node> body;
  // Stays empty when the try block has no "on error" part; a caught error is then dropped without
  // a trace.
  std::vector<Node> handler;
  // Empty when the handler names no such variable, and runTry then stores nothing for it.
  std::string messageVariable;
  std::string numberVariable;
  std::string application;
};

// Declared ahead because parseTry and parseBlock call each other for nested blocks.
std::vector<Node> parseBlock(const std::vector<Statement>& statements, size_t& at, const char* closing);

// Entered with `at` just past "try". The parseBlock calls stop at a closing line without consuming
// it, so stepping over "on error" and "end try" is done here.
Node parseTry(const std::vector<Statement>& statements, size_t& at) {
  Node node;
  node.kind = Node::tryBlock;
  node.body = parseBlock(statements, at, "try");
  if (at < statements.size() && startsWith(statements[at], {"on", "error"})) {
    const Statement& line = statements[at++];
    // Index 2 is the first token after "on error". In on error msg number num, msg becomes the
    // message variable at 2; at 3 "number" takes num from 4, and ++i keeps num from being read a
    // second time.
    for (size_t i = 2; i < line.size(); ++i) {
      if (line[i].kind != Token::word) continue;
      if (line[i].text == "number" && i + 1 < line.size()) {
        node.numberVariable = line[++i].text;
      } else if (node.messageVariable.empty()) {
        node.messageVariable = line[i].text;
      }
    }
    node.handler = parseBlock(statements, at, "try");
  }
  // The size test covers a script that ends before the block is closed; the block then holds
  // everything up to the end.
  if (at < statements.size()) ++at;  // "end try"
  return node;
}

// `at` is shared by the whole recursion and is left at the first unread statement. A non-null
// `closing` marks a nested block, which returns at "end" or "on error" and leaves that line for
// its caller to step over. At the top level such a line becomes a simple node and is refused as
// unknown when it runs.
std::vector<Node> parseBlock(const std::vector<Statement>& statements, size_t& at, const char* closing) {
  std::vector<Node> nodes;
  while (at < statements.size()) {
    const Statement& statement = statements[at];
    if (closing && (startsWith(statement, {"end"}) || startsWith(statement, {"on", "error"}))) return nodes;
    ++at;
    // An opener that does not match its full form falls through to a simple node. The one-line
    // tell application "X" to activate therefore opens no block and swallows no following lines.
    if (statement.size() == 1 && startsWith(statement, {"try"})) {
      nodes.push_back(parseTry(statements, at));
    } else if (startsWith(statement, {"tell", "application"}) && statement.size() == 3 &&
               statement[2].kind == Token::string) {
      Node node;
      node.kind = Node::tellBlock;
      node.application = statement[2].text;
      node.body = parseBlock(statements, at, "tell");
      if (at < statements.size()) ++at;  // "end tell"
      nodes.push_back(node);
    } else if (startsWith(statement, {"with", "timeout", "of"})) {
      Node node;
      node.kind = Node::timeoutBlock;
      node.body = parseBlock(statements, at, "timeout");
      if (at < statements.size()) ++at;  // "end timeout"
      nodes.push_back(node);
    } else {
      Node node;
      node.statement = statement;
      nodes.push_back(node);
    }
  }
  return nodes;
}

// ---- login items --------------------------------------------------------

std::string autostartFolder() { return QFile::encodeName(UserFolders::autostart()).toStdString(); }

// The Name= of a desktop entry, its escapes (\s \n \t \r \\) taken off.
std::string entryName(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  std::string content;
  char chunk[4096];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, count);
  std::fclose(file);
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    // A translated key such as Name[de]= does not begin with "Name=" and is passed over; the first
    // match decides.
    if (line.rfind("Name=", 0) != 0) continue;
    std::string name;
    // Index 5 is the first byte after "Name=". An escape outside the known ones loses its
    // backslash, while a lone backslash at the end of the line is kept.
    for (size_t i = 5; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char escaped = line[++i];
        name += escaped == 's' ? ' ' : escaped == 'n' ? '\n'
                                   : escaped == 't'   ? '\t'
                                   : escaped == 'r'   ? '\r'
                                                      : escaped;
      } else {
        name += line[i];
      }
    }
    return name;
  }
  return {};
}

struct LoginItem {
  std::string path;
  std::string name;
};

// A folder that cannot be opened counts as holding no login items, not as an error. The order is
// whatever readdir gives.
std::vector<LoginItem> loginItems() {
  std::vector<LoginItem> items;
  const std::string folder = autostartFolder();
  DIR* directory = opendir(folder.c_str());
  if (!directory) return items;
  const std::string suffix = ".desktop";
  while (dirent* entry = readdir(directory)) {
    const std::string file = entry->d_name;
    // The <= also drops a file called just ".desktop", whose name without the suffix would be
    // empty.
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string path = folder + '/' + file;
    std::string name = entryName(path);
    // An entry that cannot be read or has no name is still listed, under its file name:
    // tool.desktop becomes tool.
    if (name.empty()) name = file.substr(0, file.size() - suffix.size());
    items.push_back({path, name});
  }
  closedir(directory);
  return items;
}

// Removes every match, by shown name or by file name: "Foo" takes Foo.desktop and also a
// bar.desktop holding Name=Foo. The list is complete before the first unlink. A failed unlink
// stops at once, and entries removed before it stay removed.
void deleteLoginItem(const std::string& name) {
  bool found = false;
  for (const LoginItem& item : loginItems()) {
    const std::string file(PathBytes::lastComponent(std::string_view(item.path)));
    if (item.name != name && file != name + ".desktop") continue;
    found = true;
    if (unlink(item.path.c_str()) != 0) throw ScriptError{kRefused, "Access not allowed."};
  }
  if (!found) throw ScriptError{kNoSuchItem, "Can't get login item \"" + name + "\"."};
}

// The listing goes to standard output, whereas the log statement writes to standard error. Without
// login items it is an empty line.
void printLoginItems() {
  std::string listing;
  for (const LoginItem& item : loginItems()) {
    if (!listing.empty()) listing += ", ";
    listing += "{name:\"" + item.name + "\", path:\"" + item.path + "\"}";
  }
  std::cout << StandInText::printable(listing) << '\n';
}

// ---- running ------------------------------------------------------------

// `path` made absolute against the working folder.
QByteArray absolute(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  // Given a null buffer, getcwd allocates the result, hence the free below. When the working
  // folder cannot be told, the path is returned still relative.
  char* here = ::getcwd(nullptr, 0);
  if (!here) return path;
  const QByteArray folder(here);
  std::free(here);
  return PathBytes::absoluteUnder(path, folder);
}

// Walks the parsed nodes and carries out each statement. The script's state is two maps shared by
// all blocks, without local scopes, so what a try body sets is still there in its handler and
// afterwards. Failures travel as ScriptError and cut short the blocks up to the nearest enclosing
// try.
class Runner {
 public:
  // `application` names the innermost enclosing tell block and is empty outside one. It decides
  // which statements are known, so a tell replaces it for its body while try and timeout pass it
  // on.
  void run(const std::vector<Node>& nodes, const std::string& application) {
    for (const Node& node : nodes) {
      if (node.kind == Node::tryBlock) {
        runTry(node, application);
      } else if (node.kind == Node::tellBlock) {
        run(node.body, node.application);
      } else if (node.kind == Node::timeoutBlock) {
        run(node.body, application);
      } else {
        runStatement(node.statement, application);
      }
    }
  }

 private:
  void runTry(const Node& node, const std::string& application) {
    try {
      run(node.body, application);
    } catch (const ScriptError& error) {
      // Variables hold text, so the number is stored as its digits; an error statement that names
      // the variable turns it back into a number. The handler runs outside the try above, so an
      // error raised in it goes on to the next enclosing block.
      if (!node.messageVariable.empty()) variables_[node.messageVariable] = error.message;
      if (!node.numberVariable.empty()) variables_[node.numberVariable] = std::to_string(error.number);
      run(node.handler, application);
    }
  }

  // <term> & <term> & ...; terms are literals, variables or parentheses.
  std::string evaluate(const Statement& statement, size_t from, size_t to) const {
    // Works on the tokens from `from` up to but not including `to`, and `expectTerm` tells whether
    // a term or an & is due. For ("a" & 5) & "b" the parentheses recurse and give a5, and the last
    // term makes it a5b. An empty range or a trailing & leaves `expectTerm` set and is refused
    // after the loop.
    std::string value;
    bool expectTerm = true;
    for (size_t i = from; i < to; ++i) {
      const Token& token = statement[i];
      if (!expectTerm) {
        // Paths are plain text here, so the coercion leaves the value alone. i += 2 and the loop's
        // own ++i pass its three words, and `expectTerm` stays false, so another & may follow.
        if (isPosixFileCoercion(statement, i, to)) {
          i += 2;
          continue;
        }
        if (token.kind != Token::symbol || token.text != "&") throw unknown(statement);
        expectTerm = true;
        continue;
      }
      if (token.kind == Token::symbol && token.text == "(") {
        size_t close = i + 1;
        // Finds the partner of this parenthesis by counting nested pairs; the kind test keeps
        // parentheses inside string literals out of the count. Reaching `to` means there is no
        // partner in the range.
        for (int depth = 1; close < to; ++close) {
          if (statement[close].text == "(" && statement[close].kind == Token::symbol) ++depth;
          if (statement[close].text == ")" && statement[close].kind == Token::symbol && --depth == 0) break;
        }
        if (close >= to) throw unknown(statement);
        value += evaluate(statement, i + 1, close);
        i = close;
      } else if (token.kind == Token::string || token.kind == Token::number) {
        value += token.text;
      } else if (token.kind == Token::word && variables_.count(token.text)) {
        // A name that holds a list is not found in variables_, so using it as a term is refused.
        value += variables_.at(token.text);
      } else {
        throw unknown(statement);
      }
      expectTerm = false;
    }
    if (expectTerm) throw unknown(statement);
    return value;
  }

  static bool isPosixFileCoercion(const Statement& statement, size_t at, size_t to) {
    // The bound must be tested first, since the copy takes three tokens starting at `at`.
    return at + 2 < to && startsWith(Statement(statement.begin() + long(at), statement.begin() + long(at) + 3),
                                     {"as", "POSIX", "file"});
  }

  static ScriptError unknown(const Statement& statement) {
    return {kUnknownStatement, "Unknown statement: " + textOf(statement)};
  }

  // The order of the branches matters. System Preferences returns before anything is evaluated, so
  // its statements neither set variables nor fail. What no branch takes ends as an unknown
  // statement, which a try block of the script can catch like other errors.
  void runStatement(const Statement& statement, const std::string& application) {
    if (startsWith(statement, {"activate"}) && statement.size() == 1) return;
    if (application == "System Preferences") return;
    // Six tokens are the least, as in set end of names to "x"; this is also what lets setProperty
    // read tokens 1, 3 and 5 without checks of its own.
    if (startsWith(statement, {"set"}) && statement.size() >= 6 && statement[1].kind == Token::word &&
        isWord(statement[2], "of") && statement[3].kind == Token::word && isWord(statement[4], "to")) {
      setProperty(statement, application);
    } else if (startsWith(statement, {"set"}) && statement.size() >= 4 && statement[1].kind == Token::word &&
               isWord(statement[2], "to")) {
      setVariable(statement, application);
    } else if (application == "Finder" && startsWith(statement, {"delete"})) {
      trash(statement, 1);
    } else if (startsWith(statement, {"log"})) {
      std::cerr << StandInText::printable(evaluate(statement, 1, statement.size())) << std::endl;
    } else if (startsWith(statement, {"error"})) {
      // Starting past the end means that there is no number part. In error "x" number -128 it
      // becomes 2, so token 1 is the message and token 3 the number. In error number 5 it is 1 and
      // the message stays empty. Text without leading digits gives 0 through atoi.
      size_t numberAt = statement.size();
      for (size_t i = 1; i < statement.size(); ++i) {
        if (statement[i].kind == Token::word && statement[i].text == "number") numberAt = i;
      }
      const std::string message = numberAt > 1 ? evaluate(statement, 1, numberAt) : std::string();
      const int number = numberAt < statement.size() ? std::atoi(evaluate(statement, numberAt + 1, statement.size()).c_str())
                                                     : -2700;
      throw ScriptError{number, message};
    } else if (application == "System Events" && startsWith(statement, {"delete", "login", "item"})) {
      deleteLoginItem(evaluate(statement, 3, statement.size()));
    } else if (application == "System Events" &&
               startsWith(statement, {"get", "the", "properties", "of", "every", "login", "item"}) &&
               statement.size() == 7) {
      printLoginItems();
    } else {
      throw unknown(statement);
    }
  }

  static bool isWord(const Token& token, const char* word) { return token.kind == Token::word && token.text == word; }

  // The braces must be the last two tokens. A list literal with contents does not match and is
  // then refused by evaluate, so lists are filled only through "set end of".
  bool isEmptyList(const Statement& statement, size_t from) const {
    return statement.size() == from + 2 && statement[from].kind == Token::symbol && statement[from].text == "{" &&
           statement[from + 1].kind == Token::symbol && statement[from + 1].text == "}";
  }

  // set <variable> to <expression>, {}, or a Finder command's result.
  void setVariable(const Statement& statement, const std::string& application) {
    const std::string& name = statement[1].text;
    // Handled before the other values because evaluate refuses a brace. The name leaves variables_
    // here, and a later text value takes it out of lists_, so an assignment leaves it in one map
    // only.
    if (isEmptyList(statement, 3)) {
      variables_.erase(name);
      lists_[name].clear();
      return;
    }
    // The value is complete before the maps change: set x to x & "a" reads the old x, and a
    // failing expression leaves the variable as it was. After a delete the value stays empty,
    // since trash returns nothing.
    std::string value;
    if (application == "Finder" && isWord(statement[3], "item")) {
      value = existingItem(evaluate(statement, 4, statement.size()));
    } else if (application == "Finder" && isWord(statement[3], "delete")) {
      trash(statement, 4);
    } else {
      value = evaluate(statement, 3, statement.size());
    }
    lists_.erase(name);
    variables_[name] = value;
  }

  // set end of <list> to <expression>; in Finder, set locked of <item> to
  // false|true.
  void setProperty(const Statement& statement, const std::string& application) {
    const std::string& property = statement[1].text;
    const std::string& target = statement[3].text;
    // Appending needs a list already created with {}; for another name the statement is refused
    // instead of starting a list.
    if (property == "end" && lists_.count(target)) {
      lists_[target].push_back(evaluate(statement, 5, statement.size()));
    } else if (property == "locked" && application == "Finder" && variables_.count(target) &&
               statement.size() == 6 && (isWord(statement[5], "false") || isWord(statement[5], "true"))) {
      setLocked(variables_.at(target), isWord(statement[5], "true"));
    } else {
      throw unknown(statement);
    }
  }

  // Hands the path back unchanged, so the check can wrap an argument in place.
  static std::string existingItem(const std::string& path) {
    if (!FileStatus::exists(QByteArray::fromStdString(path)))
      throw ScriptError{kNoSuchItem, "Can't get item \"" + path + "\"."};
    return path;
  }

  // The flags change on the entry the path names when looked at, through
  // its opened folder: no folder on the path swapped for a link meanwhile
  // can lead the change elsewhere.
  static void setLocked(const std::string& path, bool locked) {
    // existingItem reports a path that is missing from the start; the ENOENT test further down
    // covers an entry that vanishes after that check.
    const ChosenEntry entry(absolute(QByteArray::fromStdString(existingItem(path))));
    // Holds either the failure to open the entry or that of the flag change, so both end in the
    // same two script errors. Unlocking writes both flags as false.
    int errnum = entry.error();
    if (errnum == 0)
      errnum = FileImmutability::writeEntryAt(entry.parentFd(), entry.name(), {locked, false}, entry.identity());
    if (errnum == ENOENT) throw ScriptError{kNoSuchItem, "Can't get item \"" + path + "\"."};
    if (errnum != 0) {
      throw ScriptError{kRefused, "Can't set locked of item \"" + path + "\" to " + (locked ? "true" : "false") +
                                      ": " + std::strerror(errnum) + "."};
    }
  }

  // delete <list variable>, or delete <path expression>. Each item is
  // examined and moved relative to its opened folder (FreedesktopTrash).
  void trash(const Statement& statement, size_t from) const {
    // A single word that names a list stands for all its paths; otherwise the tokens are evaluated
    // to one path. An empty list moves nothing and succeeds.
    std::vector<std::string> paths;
    if (statement.size() == from + 1 && statement[from].kind == Token::word && lists_.count(statement[from].text)) {
      paths = lists_.at(statement[from].text);
    } else {
      paths.push_back(evaluate(statement, from, statement.size()));
    }
    const FreedesktopTrash trash;
    // Each item is checked right before its own move. When one fails, the items before it stay in
    // the Trash and the ones after it are not tried.
    for (const std::string& path : paths) {
      const FileOperationOutcome outcome = trash.trashItem(QByteArray::fromStdString(existingItem(path)));
      if (!outcome.succeeded()) {
        throw ScriptError{outcome.errnum == ENOENT ? kNoSuchItem : kRefused,
                          "Can't move item \"" + path + "\" to the Trash: " + std::strerror(outcome.errnum) + "."};
      }
    }
  }

  // Numbers are kept here as text too. Whether a name is in this map or in lists_ decides how
  // evaluate, setProperty and trash treat it.
  std::map<std::string, std::string> variables_;
  std::map<std::string, std::vector<std::string>> lists_;
};

// Each -e argument becomes a line of its own, so a statement ends with its argument unless a
// parenthesis or a string is still open. Standard input is read only when no -e was followed by a
// text; other arguments are ignored.
std::string programFrom(int argc, char** argv) {
  std::string program;
  bool fromArguments = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-e" && i + 1 < argc) {
      program += std::string(argv[++i]) + '\n';
      fromArguments = true;
    }
  }
  if (!fromArguments) program.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  return program;
}

}  // namespace

int main(int argc, char** argv) {
  // The whole program is parsed before the first statement runs, but a statement is judged only
  // when it is reached: an unknown one in the middle stops the script after the earlier ones have
  // taken effect.
  const std::vector<Statement> statements = statementsOf(tokenize(programFrom(argc, argv)));
  size_t at = 0;
  const std::vector<Node> program = parseBlock(statements, at, nullptr);
  try {
    Runner().run(program, std::string());
  } catch (const ScriptError& error) {
    std::cerr << "execution error: " << StandInText::printable(error.message) << " (" << error.number << ")" << std::endl;
    return 1;
  }
  return 0;
}
