#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// What this application accepts of a scan request that comes from outside
// (another process on the session bus, the command line): a "pathToScan"
// must be text naming an existing folder (bytes for the command line's
// own); it is passed on as written (a relative one made absolute). A
// request without "pathToScan" passes unchanged.
namespace ScanRequestCheck {

inline constexpr const char* kPathToScan = "pathToScan";
inline constexpr const char* kHome = "home";
inline constexpr const char* kSoftRescan = "softRescan";
inline constexpr const char* kSelectSegment = "selectSegment";

// The absolute, clean path of an existing folder, or none.
std::optional<QByteArray> existingFolder(const QByteArray& path);
// Why `path` names no folder that could be scanned ("it does not exist",
// "it is not a folder", the system's reason); none when it names one.
std::optional<QString> whyNotAFolder(const QByteArray& path);
// The request as it may be obeyed, or none when it must be dropped: also
// when its "pathToScan" is not of `pathType` (text or bytes).
std::optional<QVariantMap> acceptedScanRequest(const QVariantMap& userInfo,
                                               QMetaType::Type pathType = QMetaType::QString);

}  // namespace ScanRequestCheck
