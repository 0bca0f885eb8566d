#pragma once

#include <QByteArray>
#include <functional>

// Writes AppleScript into shell text: an osascript here-document whose
// delimiter is quoted, so the shell expands nothing inside it. Every fragment
// ends with a line feed; appending never removes anything. The text an
// AppleScript error handler logs is an output marker ("ZVERROR;1;<number>",
// the message, "ZVERROREND"), which the task's result turns into errors.
class AppleScriptInBash {
 public:
  using Body = std::function<void(AppleScriptInBash&)>;

  // Appends to `str`, which must outlive the builder.
  explicit AppleScriptInBash(QByteArray& str) : str_(&str) {}

  const QByteArray& text() const { return *str_; }

  // Appends "try", the body, then the error handler that logs the marker.
  void tryBlock(const Body& body);
  void tellFinder(const Body& body);
  void tellSystemPreferences(const Body& body);
  void tellSystemEvents(const Body& body);
  void tellNotes(const Body& body);
  void activate();
  // Appends `line` and one line feed.
  void append(const QByteArray& line);

  // The here-document start, whatever `body` adds, the here-document end.
  static QByteArray build(const Body& body);
  static void append(const QByteArray& line, AppleScriptInBash& builder) { builder.append(line); }

  // Single fragments, for builders that open and close blocks in separate
  // steps.
  struct Command {
    static void beginHereDocument(AppleScriptInBash& builder);
    static void endHereDocument(AppleScriptInBash& builder);
    static void beginTry(AppleScriptInBash& builder);
    // The error handler: its first line, the log statement, "end try".
    static void endTry(AppleScriptInBash& builder);
    static void beginTellFinder(AppleScriptInBash& builder);
    static void beginTellSystemPreferences(AppleScriptInBash& builder);
    static void beginTellSystemEvents(AppleScriptInBash& builder);
    static void beginTellNotes(AppleScriptInBash& builder);
    static void endTell(AppleScriptInBash& builder);
  };

  // Appends a stored fragment; a fragment that does not decode leaves an
  // empty line and never stops the build.
  void appendFragment(const char* base64);

 private:
  void tell(void (*begin)(AppleScriptInBash&), const Body& body);

  QByteArray* str_;
};
