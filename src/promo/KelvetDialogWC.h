#pragma once

#include "runtime/NotificationCenter.h"

#include <QPointer>
#include <QString>

class HTMLDownloader;
class KelvetDialogWC;
class KelvetDialogWindow;
class QSize;
class QWidget;

// What the catalogue dialog asks of its owner.
class KelvetDialogWCDelegate {
 public:
  virtual ~KelvetDialogWCDelegate() = default;
  // The downloader that keeps the catalogue page.
  virtual HTMLDownloader* toolsDialogWCDownloader(KelvetDialogWC& controller) = 0;
  // Told after the catalogue showed.
  virtual void toolsDialogWCWasPreseted(KelvetDialogWC& controller) = 0;
  // Told before the catalogue window closes.
  virtual void toolsDialogWCWillClose(KelvetDialogWC& controller) = 0;
};

// The product-catalogue window: one per application, a text view of the
// page the delegate's downloader keeps (or the built-in page), at the size
// the feed gives. It loads nothing from outside the program; links open in
// the browser.
class KelvetDialogWC {
 public:
  static KelvetDialogWC& sharedController();

  // The names of the notifications the catalogue downloader posts.
  static QString HtmlChangedNotificationName();
  static QString MajorVersionUpdatedNotificationName();

  void setDelegate(KelvetDialogWCDelegate* delegate);
  KelvetDialogWCDelegate* delegate() const { return delegate_; }
  // The window, made when first asked for.
  QWidget* window();
  // Shows the catalogue and brings the window to the front.
  void pleaseShowWindow();
  void hideItself();
  bool isShown() const;

 private:
  KelvetDialogWC();

  KelvetDialogWindow* catalogueWindow();
  HTMLDownloader* downloader();
  // Puts the downloader's current page (or the built-in one) in the view;
  // answers the size the feed asks for.
  QSize loadContent();
  // Tells the delegate, then hides the window.
  void closeWindow();

  KelvetDialogWCDelegate* delegate_ = nullptr;
  QPointer<KelvetDialogWindow> window_;
  NotificationObserverScope observers_;
};
