/*
 * Builds Error values; an absent description becomes empty text, while a present but empty help
 * address is still stored.
 */
#include "tasks/ZVError.h"

Error ZVError::nsError(qint64 code, const std::optional<QString>& description,
                       const std::optional<QString>& helpURL) {
  Error error{QString::fromLatin1(domain), code, description.value_or(QString()), {}};
  if (helpURL) error.userInfo.insert(QString::fromLatin1(helpURLKey), *helpURL);
  return error;
}
