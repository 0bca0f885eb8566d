#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "foundation/Error.h"

// How one run of a script ended: whether it ran, whether it ran out of time,
// and the errors its output reported.
//
// Scripts report an error as a marker in their output, each part on a line
// of its own:
//   ZVERROR;1;<code>
//   <message lines, possibly none>
//   ZVERROREND
struct BashTaskExecutionResult {
  static constexpr const char* kErrorDomain = "com.zelvane.bashtask";
  // What a marker line starts with, code excluded, and its closing line.
  static constexpr const char* kMarkerPrefix = "ZVERROR;1;";
  static constexpr const char* kMarkerEnd = "ZVERROREND";

  BashTaskExecutionResult() = default;
  BashTaskExecutionResult(bool taskPerformed, bool timedOut, std::optional<QList<Error>> errors)
      : taskPerformed(taskPerformed), timedOut(timedOut), errors(std::move(errors)) {}

  bool taskPerformed = false;
  bool timedOut = false;
  // None when nothing was reported, never an empty list.
  std::optional<QList<Error>> errors;
  // What the script wrote (standard output and error together), where the
  // start kept it.
  QByteArray output;

  // The errors of the markers in the output file at `path`, in file order;
  // none when the file holds no valid marker, cannot be read or is not UTF-8.
  static std::optional<QList<Error>> errorsFromOutputAt(const QString& path);
  // The same for output already in memory.
  static std::optional<QList<Error>> errorsFromOutputData(const QByteArray& output);
};
