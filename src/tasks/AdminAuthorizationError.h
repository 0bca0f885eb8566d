#pragma once

#include "foundation/Error.h"
#include "tasks/BashTaskExecutionResult.h"

// Why a script that needed root did not run: the user cancelled the password
// prompt, gave a wrong password three times, or root could not be used
// safely (the programs root would run could have been changed by another
// user). A root task that did not run carries one of these as its one error.
namespace AdminAuthorizationError {
constexpr qint64 kCancelled = -128;
constexpr qint64 kAuthenticationFailed = -129;
constexpr qint64 kRootUnavailable = -130;

inline Error cancelled() {
  return Error{QString::fromLatin1(BashTaskExecutionResult::kErrorDomain), kCancelled, QStringLiteral("Cancelled"), {}};
}
inline Error authenticationFailed() {
  return Error{QString::fromLatin1(BashTaskExecutionResult::kErrorDomain), kAuthenticationFailed, QStringLiteral("Authentication failed"), {}};
}
// `why`: a sentence naming what failed.
inline Error rootUnavailable(const QString& why) {
  return Error{QString::fromLatin1(BashTaskExecutionResult::kErrorDomain), kRootUnavailable, QStringLiteral("Administrator rights cannot be used: ") + why, {}};
}
// The authorization error a result carries, if any.
inline std::optional<Error> of(const BashTaskExecutionResult& result) {
  if (result.taskPerformed || !result.errors) return std::nullopt;
  for (const Error& error : *result.errors) {
    if (error.domain == QLatin1String(BashTaskExecutionResult::kErrorDomain) &&
        (error.code == kCancelled || error.code == kAuthenticationFailed || error.code == kRootUnavailable))
      return error;
  }
  return std::nullopt;
}
}  // namespace AdminAuthorizationError
