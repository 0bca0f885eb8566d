#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// The window's requests to show items in the desktop's file manager: readable
// folders each in a window of their own, everything else selected together
// in the windows of their folders; and the items' properties. The work is
// FileManagerReveal's, with its fallback of opening the folders through the
// desktop when the file manager cannot be reached. Nothing is reported to
// the caller; when the items could not be shown (neither the file manager
// nor the fallback), or no file manager showed the properties, an alert
// over the window the request comes from says so. Main thread.
namespace FinderReveal {
// One item: a readable folder opens in a window of its own, anything else is
// selected in its folder. Nothing for an empty address.
void revealInFinderUrl(const QUrl& url, QWidget* window);
// Several items, see above; nothing for an empty list.
void revealInFinderUrls(const QList<QUrl>& urls, QWidget* window);
// Opens the item at `path`: a folder in the file manager, a file with its
// default application.
void openFileWithFinderAt(const QString& path, QWidget* window);
// Shows the properties of the items at `paths`.
void showInfoForPaths(const QStringList& paths, QWidget* window);
}  // namespace FinderReveal
