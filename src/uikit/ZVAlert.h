#pragma once

#include "uikit/AttributedString.h"
#include "uikit/ModalResponse.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QWidget;
class ZVCustomAlertWindow;

// The application's alert, used in place of a plain message box: a message,
// an informative text, up to three buttons (the first is the main one), an
// optional do-not-show-again checkbox and link button, shown as a sheet over
// a window (one sheet at a time per window) or as an application-modal
// window. Both report the pressed button as 1000 + its index; an alert that
// has no window to show, or whose sheet ended without a button (its parent
// went away, it was closed by other means), reports 0. Escape presses the
// "Cancel" button, else the last one; Return presses the first.
//
// Make a new alert for every question. The alert stores nothing: a caller
// that offers the checkbox reads suppressionButton() after the end and keeps
// its own setting.
class ZVAlert : public std::enable_shared_from_this<ZVAlert> {
 public:
  using CompletionHandler = std::function<void(NSModalResponse)>;

  // An alert in its own window, with the look of ZVAlertsManager.
  static std::shared_ptr<ZVAlert> make();
  // An alert shown by another window implementation.
  static std::shared_ptr<ZVAlert> make(std::unique_ptr<ZVCustomAlertWindow> customAlertWindow);
  ~ZVAlert();
  ZVAlert(const ZVAlert&) = delete;
  ZVAlert& operator=(const ZVAlert&) = delete;

  ZVCustomAlertWindow& customAlertWindow() const { return *customAlertWindow_; }

  const QString& messageText() const { return messageText_; }
  void setMessageText(const QString& text) { messageText_ = text; }
  const QString& informativeText() const { return informativeText_; }
  void setInformativeText(const QString& text) { informativeText_ = text; }
  // Kept for callers that want them; the window shows the plain texts.
  const std::optional<AttributedString>& attributedMessageText() const { return attributedMessageText_; }
  void setAttributedMessageText(std::optional<AttributedString> text) { attributedMessageText_ = std::move(text); }
  const std::optional<AttributedString>& attributedInformativeText() const { return attributedInformativeText_; }
  void setAttributedInformativeText(std::optional<AttributedString> text) {
    attributedInformativeText_ = std::move(text);
  }

  // Every title added; titles after the third are never shown.
  const QStringList& buttons() const { return buttons_; }
  void setButtons(const QStringList& titles) { buttons_ = titles; }
  void addButton(const QString& title) { buttons_.append(title); }
  void addButtonWithTitle(const QString& title) { addButton(title); }
  void addButtons(const QStringList& titles) { buttons_.append(titles); }

  bool showsSuppressionButton() const { return showsSuppressionButton_; }
  void setShowsSuppressionButton(bool shows);
  // The checkbox; checked means the user ticked it.
  QCheckBox* suppressionButton() const;
  // No title hides the link button. Its action runs at each press and does
  // not end the alert.
  const std::optional<QString>& linkButtonTitle() const { return linkButtonTitle_; }
  void setLinkButtonTitle(std::optional<QString> title);
  const std::function<void()>& linkButtonAction() const { return linkButtonAction_; }
  void setLinkButtonAction(std::function<void()> action);
  // The alert's window; null when there is none.
  QWidget* window() const;
  // A null icon shows the application icon.
  const QIcon& icon() const { return icon_; }
  void setIcon(const QIcon& icon);

  // Hands the texts and titles to the window ("OK" when no title was added).
  void prepareWindow();
  // Shows the alert as a sheet over `parent` and returns at once; the
  // handler receives the result.
  void beginSheet(QWidget& parent, CompletionHandler handler = nullptr);
  void beginSheetModalForWindow(QWidget& parent, CompletionHandler handler = nullptr) {
    beginSheet(parent, std::move(handler));
  }
  // Shows the alert as an application-modal window and returns the result.
  NSModalResponse runModal();
  // Ends a sheet (shown or waiting) from outside; its handler is not called.
  void endSheetModal();

 private:
  explicit ZVAlert(std::unique_ptr<ZVCustomAlertWindow> customAlertWindow);
  static std::shared_ptr<ZVAlert> registered(std::shared_ptr<ZVAlert> alert);
  void sheetEndedWithoutButton();
  void finishSheet(NSModalResponse result);

  std::unique_ptr<ZVCustomAlertWindow> customAlertWindow_;
  QString messageText_;
  QString informativeText_;
  std::optional<AttributedString> attributedMessageText_;
  std::optional<AttributedString> attributedInformativeText_;
  QStringList buttons_;
  bool showsSuppressionButton_ = false;
  std::optional<QString> linkButtonTitle_;
  std::function<void()> linkButtonAction_;
  QIcon icon_;
  // The handler of the sheet being shown, until the sheet ended.
  CompletionHandler sheetHandler_;
  bool sheetOpen_ = false;
};
