#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

// Asks the desktop's file manager, over the session bus
// (org.freedesktop.FileManager1), to show folders, to show items selected in
// their folders, or to show items' properties. Items travel only as file://
// addresses in the call's arguments.
//
// The call is asynchronous; `done` runs on the calling thread's event loop
// with true when the file manager accepted the call, false when there is no
// bus, no file manager, or it answered with an error. Call from a thread with
// an event loop (the main thread).
namespace FileManagerReveal {
using Completion = std::function<void(bool accepted)>;

inline constexpr const char* kService = "org.freedesktop.FileManager1";
inline constexpr const char* kPath = "/org/freedesktop/FileManager1";
inline constexpr const char* kInterface = "org.freedesktop.FileManager1";

void showFolders(const QList<QUrl>& folders, const QString& startupId, Completion done = {});
void showItems(const QList<QUrl>& items, const QString& startupId, Completion done = {});
void showItemProperties(const QList<QUrl>& items, const QString& startupId, Completion done = {});
}  // namespace FileManagerReveal
