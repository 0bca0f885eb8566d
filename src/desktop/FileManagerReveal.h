#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Asks the desktop's file manager, over the session bus
// (org.freedesktop.FileManager1), to show folders, to show items selected in
// their folders, or to show items' properties. Items travel only as file://
// addresses in the call's arguments.
//
// The calls are asynchronous; `done` runs on the calling thread's event loop
// with true when the file manager accepted the call, false when there is no
// bus, no file manager, or it answered with an error. Call from a thread with
// an event loop (the main thread).
//
// When the file manager does not accept, the requests below the plain calls
// open the folder (for a folder window) or the folders holding the items
// through DesktopOpener instead; those that take a completion say how it
// went.
namespace FileManagerReveal {
using Completion = std::function<void(bool accepted)>;

inline constexpr const char* kService = "org.freedesktop.FileManager1";
inline constexpr const char* kPath = "/org/freedesktop/FileManager1";
inline constexpr const char* kInterface = "org.freedesktop.FileManager1";

void showFolders(const QList<QUrl>& folders, const QString& startupId, Completion done = {});
void showItems(const QList<QUrl>& items, const QString& startupId, Completion done = {});
void showItemProperties(const QList<QUrl>& items, const QString& startupId, Completion done = {});

// Shows a local folder's contents in a file-manager window; shows anything
// else (a file, or nothing at that path) selected in its folder. Addresses
// that are no local files are ignored.
void openInFinderColumnView(const QUrl& url);
// Readable folders each in a window of their own, in the order given (a
// folder listed twice opens twice); everything else selected together in
// the windows of their folders, each item once. Nothing for an empty list.
// `shown` learns, once everything has answered, whether the file manager or
// else the desktop's opening of the folders showed every part.
void revealItems(const QList<QUrl>& urls, Completion shown = {});
// The item at `path`: a folder in a file-manager window, anything else with
// the desktop's default application. Nothing for an empty path.
void openItem(const QString& path);
// The properties of the items at `paths`; empty paths are skipped. `shown`
// learns whether the file manager accepted (the folders opened in its place
// show no properties).
void showPropertiesOfPaths(const QStringList& paths, Completion shown = {});
}  // namespace FileManagerReveal
