#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The event service's two settings in the standard user defaults, both empty
// unless configured, read afresh on every use and never logged: the API key
// ("AnalyticsApiKey", 32 lower-case hexadecimal digits) and the upload
// address ("AnalyticsUploadURL", https, or http to a loopback host). A
// malformed value counts as absent.
namespace EventServiceSettings {

inline constexpr const char* kApiKeyKey = "AnalyticsApiKey";
inline constexpr const char* kUploadUrlKey = "AnalyticsUploadURL";

std::optional<QString> apiKey();
std::optional<QUrl> uploadUrl();
bool isWellFormedApiKey(const QString& text);

}  // namespace EventServiceSettings
