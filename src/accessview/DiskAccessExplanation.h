#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class PopupContentWindow;
class QTextBrowser;
class QWidget;

// What stands in here for the system's privacy settings: a small window in
// the application's look that says in plain words what a scan reads with
// this user's rights, that the folders of root and of other users closed to
// the user stay unread and are marked, and how to scan them. One per
// application; showing it again brings it to the front with the state of
// that moment.
class DiskAccessExplanation {
 public:
  static DiskAccessExplanation& shared();

  // Fills the window for whether every folder is readable now, and shows it
  // in front; centred on the screen when it was hidden.
  void showWindow();
  void hideItself();
  bool isShown() const;
  // The window, made when first asked for.
  PopupContentWindow* window();
  // The text view of the window.
  QTextBrowser* textView();

  // What the window says: paragraphs, then the ways to read more, for the
  // application's and the user's names and whether every folder is readable.
  struct Text {
    QStringList paragraphs;
    QStringList ways;
  };
  static Text text(const QString& appName, const QString& userName, bool readsEverything);

 private:
  DiskAccessExplanation() = default;
  QPointer<PopupContentWindow> window_;
  QPointer<QTextBrowser> textView_;
};
