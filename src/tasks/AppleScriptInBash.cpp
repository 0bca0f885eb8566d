#include "tasks/AppleScriptInBash.h"

#include "tasks/ASText.h"

namespace {
// The fixed fragments, in base64 (their plain text beside each).
constexpr const char* kHereDocumentStart = "b3Nhc2NyaXB0IDw8ICdFT0Yn";  // osascript << 'EOF'
constexpr const char* kHereDocumentEnd = "RU9G";  // EOF
constexpr const char* kTry = "dHJ5";  // try
// on error errorMessage number errorNumber
constexpr const char* kOnError = "b24gZXJyb3IgZXJyb3JNZXNzYWdlIG51bWJlciBlcnJvck51bWJlcg==";
// Three lines: the literals hold raw line feeds so that the marker, the
// message and the closing word each land on their own line of the output.
//    log ("ZVERROR;1;" & errorNumber & "
// " & errorMessage & "
// ZVERROREND")
constexpr const char* kLogMarker =
    "ICAgbG9nICgiWlZFUlJPUjsxOyIgJiBlcnJvck51bWJlciAmICIKIiAmIGVycm9yTWVzc2FnZSAmICIKWlZFUlJPUkVORCIp";
constexpr const char* kEndTry = "ZW5kIHRyeQ==";  // end try
constexpr const char* kTellFinder = "dGVsbCBhcHBsaWNhdGlvbiAiRmluZGVyIg==";  // tell application "Finder"
constexpr const char* kTellSystemPreferences = "dGVsbCBhcHBsaWNhdGlvbiAiU3lzdGVtIFByZWZlcmVuY2VzIg==";
constexpr const char* kTellSystemEvents = "dGVsbCBhcHBsaWNhdGlvbiAiU3lzdGVtIEV2ZW50cyI=";  // tell application "System Events"
constexpr const char* kEndTell = "ZW5kIHRlbGw=";  // end tell
constexpr const char* kActivate = "YWN0aXZhdGU=";  // activate
// The one fragment kept as plain text.
constexpr const char* kTellNotes = "tell application \"Notes\"";
}  // namespace

void AppleScriptInBash::append(const QByteArray& line) {
  str_->append(line);
  str_->append('\n');
}

void AppleScriptInBash::appendFragment(const char* base64) { append(ASText::text(base64).value_or(QByteArray())); }

QByteArray AppleScriptInBash::build(const Body& body) {
  QByteArray text;
  AppleScriptInBash builder(text);
  Command::beginHereDocument(builder);
  body(builder);
  Command::endHereDocument(builder);
  return text;
}

void AppleScriptInBash::tryBlock(const Body& body) {
  Command::beginTry(*this);
  body(*this);
  Command::endTry(*this);
}

void AppleScriptInBash::tell(void (*begin)(AppleScriptInBash&), const Body& body) {
  begin(*this);
  body(*this);
  Command::endTell(*this);
}

void AppleScriptInBash::tellFinder(const Body& body) { tell(&Command::beginTellFinder, body); }
void AppleScriptInBash::tellSystemPreferences(const Body& body) { tell(&Command::beginTellSystemPreferences, body); }
void AppleScriptInBash::tellSystemEvents(const Body& body) { tell(&Command::beginTellSystemEvents, body); }
void AppleScriptInBash::tellNotes(const Body& body) { tell(&Command::beginTellNotes, body); }
void AppleScriptInBash::activate() { appendFragment(kActivate); }

void AppleScriptInBash::Command::beginHereDocument(AppleScriptInBash& builder) { builder.appendFragment(kHereDocumentStart); }
void AppleScriptInBash::Command::endHereDocument(AppleScriptInBash& builder) { builder.appendFragment(kHereDocumentEnd); }
void AppleScriptInBash::Command::beginTry(AppleScriptInBash& builder) { builder.appendFragment(kTry); }

void AppleScriptInBash::Command::endTry(AppleScriptInBash& builder) {
  builder.appendFragment(kOnError);
  builder.appendFragment(kLogMarker);
  builder.appendFragment(kEndTry);
}

void AppleScriptInBash::Command::beginTellFinder(AppleScriptInBash& builder) { builder.appendFragment(kTellFinder); }
void AppleScriptInBash::Command::beginTellSystemPreferences(AppleScriptInBash& builder) {
  builder.appendFragment(kTellSystemPreferences);
}
void AppleScriptInBash::Command::beginTellSystemEvents(AppleScriptInBash& builder) {
  builder.appendFragment(kTellSystemEvents);
}
void AppleScriptInBash::Command::beginTellNotes(AppleScriptInBash& builder) { builder.append(kTellNotes); }
void AppleScriptInBash::Command::endTell(AppleScriptInBash& builder) { builder.appendFragment(kEndTell); }
