#pragma once

#include <QUrl>

// Showing local items in the desktop's file manager.
namespace UrlReveal {
// Shows a folder's contents in a file-manager window; shows anything else (a
// file, or nothing at that path) selected in its folder. Without a file
// manager on the session bus the folder, or the item's folder, is opened
// through the desktop instead. Reports nothing; call on the main thread.
void openInFinderColumnView(const QUrl& url);
}  // namespace UrlReveal
