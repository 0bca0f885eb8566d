// A stand-in for the script runner the task builders call as `osascript`:
// it reads its program from standard input or from -e arguments and knows
// only the statements our builders write:
//   try / on error <message> number <number> / end try
//   tell application "<name>" / end tell, activate
//   set <variable> to <expression>, log <expression>, error <text> [number <n>]
//   in "System Events": delete login item <name>,
//                       get the properties of every login item
//     (login items are the desktop entries of ~/.config/autostart)
//   in "System Preferences": every statement does nothing.
// Errors: -1728 no such item, -5000 refused, -2741 unknown statement. Text
// that is not UTF-8 is written with each bad byte as \xNN.
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kNoSuchItem = -1728;
constexpr int kRefused = -5000;
constexpr int kUnknownStatement = -2741;

struct ScriptError {
  int number;
  std::string message;
};

// ---- output -------------------------------------------------------------

int utf8SequenceLength(const std::string& text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + size_t(length) > text.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return 0;
  }
  return length;
}

// Valid UTF-8 unchanged, every other byte as \xNN.
std::string printable(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const int length = utf8SequenceLength(text, at);
    if (length > 0) {
      out.append(text, at, size_t(length));
      at += size_t(length);
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at]));
    out += escaped;
    ++at;
  }
  return out;
}

// ---- tokens -------------------------------------------------------------

struct Token {
  enum Kind { word, number, string, symbol, lineEnd } kind;
  std::string text;
};

std::vector<Token> tokenize(const std::string& source) {
  std::vector<Token> tokens;
  size_t at = 0;
  auto isWordStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  auto isWordPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while (at < source.size()) {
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
      while (at < source.size() && source[at] != '"') {
        char next = source[at++];
        if (next == '\\' && at < source.size()) {
          const char escaped = source[at++];
          next = escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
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
  std::vector<Statement> statements(1);
  int depth = 0;
  for (const Token& token : tokens) {
    if (token.kind == Token::symbol && token.text == "(") ++depth;
    if (token.kind == Token::symbol && token.text == ")") --depth;
    if (token.kind == Token::lineEnd && depth <= 0) {
      if (!statements.back().empty()) statements.emplace_back();
      continue;
    }
    if (token.kind != Token::lineEnd) statements.back().push_back(token);
  }
  if (statements.back().empty()) statements.pop_back();
  return statements;
}

std::string textOf(const Statement& statement) {
  std::string text;
  for (const Token& token : statement) {
    if (!text.empty()) text += ' ';
    text += token.kind == Token::string ? '"' + token.text + '"' : token.text;
  }
  return text;
}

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
  enum Kind { simple, tryBlock, tellBlock } kind = simple;
  Statement statement;
  std::vector<Node> body;
  std::vector<Node> handler;
  std::string messageVariable;
  std::string numberVariable;
  std::string application;
};

std::vector<Node> parseBlock(const std::vector<Statement>& statements, size_t& at, const char* closing);

Node parseTry(const std::vector<Statement>& statements, size_t& at) {
  Node node;
  node.kind = Node::tryBlock;
  node.body = parseBlock(statements, at, "try");
  if (at < statements.size() && startsWith(statements[at], {"on", "error"})) {
    const Statement& line = statements[at++];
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
  if (at < statements.size()) ++at;  // "end try"
  return node;
}

std::vector<Node> parseBlock(const std::vector<Statement>& statements, size_t& at, const char* closing) {
  std::vector<Node> nodes;
  while (at < statements.size()) {
    const Statement& statement = statements[at];
    if (closing && (startsWith(statement, {"end"}) || startsWith(statement, {"on", "error"}))) return nodes;
    ++at;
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
    } else {
      Node node;
      node.statement = statement;
      nodes.push_back(node);
    }
  }
  return nodes;
}

// ---- login items --------------------------------------------------------

std::string autostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/autostart";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/autostart";
}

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
    if (line.rfind("Name=", 0) != 0) continue;
    std::string name;
    for (size_t i = 5; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char escaped = line[++i];
        name += escaped == 's' ? ' ' : escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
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

std::vector<LoginItem> loginItems() {
  std::vector<LoginItem> items;
  const std::string folder = autostartFolder();
  DIR* directory = opendir(folder.c_str());
  if (!directory) return items;
  const std::string suffix = ".desktop";
  while (dirent* entry = readdir(directory)) {
    const std::string file = entry->d_name;
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string path = folder + '/' + file;
    std::string name = entryName(path);
    if (name.empty()) name = file.substr(0, file.size() - suffix.size());
    items.push_back({path, name});
  }
  closedir(directory);
  return items;
}

void deleteLoginItem(const std::string& name) {
  bool found = false;
  for (const LoginItem& item : loginItems()) {
    const std::string file = item.path.substr(item.path.rfind('/') + 1);
    if (item.name != name && file != name + ".desktop") continue;
    found = true;
    if (unlink(item.path.c_str()) != 0) throw ScriptError{kRefused, "Access not allowed."};
  }
  if (!found) throw ScriptError{kNoSuchItem, "Can't get login item \"" + name + "\"."};
}

void printLoginItems() {
  std::string listing;
  for (const LoginItem& item : loginItems()) {
    if (!listing.empty()) listing += ", ";
    listing += "{name:\"" + item.name + "\", path:\"" + item.path + "\"}";
  }
  std::cout << printable(listing) << '\n';
}

// ---- running ------------------------------------------------------------

class Runner {
 public:
  void run(const std::vector<Node>& nodes, const std::string& application) {
    for (const Node& node : nodes) {
      if (node.kind == Node::tryBlock) {
        runTry(node, application);
      } else if (node.kind == Node::tellBlock) {
        run(node.body, node.application);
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
      if (!node.messageVariable.empty()) variables_[node.messageVariable] = error.message;
      if (!node.numberVariable.empty()) variables_[node.numberVariable] = std::to_string(error.number);
      run(node.handler, application);
    }
  }

  // <term> & <term> & ...; terms are literals, variables or parentheses.
  std::string evaluate(const Statement& statement, size_t from, size_t to) const {
    std::string value;
    bool expectTerm = true;
    for (size_t i = from; i < to; ++i) {
      const Token& token = statement[i];
      if (!expectTerm) {
        if (token.kind != Token::symbol || token.text != "&") throw unknown(statement);
        expectTerm = true;
        continue;
      }
      if (token.kind == Token::symbol && token.text == "(") {
        size_t close = i + 1;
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
        value += variables_.at(token.text);
      } else {
        throw unknown(statement);
      }
      expectTerm = false;
    }
    if (expectTerm) throw unknown(statement);
    return value;
  }

  static ScriptError unknown(const Statement& statement) {
    return {kUnknownStatement, "Unknown statement: " + textOf(statement)};
  }

  void runStatement(const Statement& statement, const std::string& application) {
    if (startsWith(statement, {"activate"}) && statement.size() == 1) return;
    if (application == "System Preferences") return;
    if (startsWith(statement, {"set"}) && statement.size() >= 4 && statement[1].kind == Token::word &&
        startsWith(Statement(statement.begin() + 2, statement.begin() + 3), {"to"})) {
      variables_[statement[1].text] = evaluate(statement, 3, statement.size());
    } else if (startsWith(statement, {"log"})) {
      std::cerr << printable(evaluate(statement, 1, statement.size())) << std::endl;
    } else if (startsWith(statement, {"error"})) {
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

  std::map<std::string, std::string> variables_;
};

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
  const std::vector<Statement> statements = statementsOf(tokenize(programFrom(argc, argv)));
  size_t at = 0;
  const std::vector<Node> program = parseBlock(statements, at, nullptr);
  try {
    Runner().run(program, std::string());
  } catch (const ScriptError& error) {
    std::cerr << "execution error: " << printable(error.message) << " (" << error.number << ")" << std::endl;
    return 1;
  }
  return 0;
}
