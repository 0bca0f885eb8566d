#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// Shows items in the desktop's file manager: readable folders each in a
// window of their own, everything else selected together in the windows of
// their folders; and the items' properties. The requests go to the file
// manager over the session bus; when it cannot be reached, the folder that
// holds the item (the folder itself for a folder window) is opened with the
// desktop's default handler instead. Nothing is reported to the caller.
// The window is the one the request comes from; it is not needed here.
// Main thread.
namespace FinderReveal {
// Opens an address in the desktop's default way; replaceable so that
// tests see the fallback without starting a program.
using UrlOpener = std::function<void(const QUrl& url)>;
void setUrlOpener(UrlOpener opener);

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
