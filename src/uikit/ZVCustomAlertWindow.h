#pragma once

#include "uikit/AttributedString.h"
#include "uikit/ZVAlertButtonType.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QWidget;
class ZVCustomAlertWindowConfig;

// What the alert facade (ZVAlert) needs of the window that shows an alert.
// The window reports the pressed response button through its completion and
// never closes or ends itself.
class ZVCustomAlertWindow {
 public:
  using Completion = std::function<void(ZVAlertButtonType::Response)>;

  virtual ~ZVCustomAlertWindow() = default;

  // Null when the window could not be made or is gone.
  virtual QWidget* window() const = 0;
  virtual QCheckBox* suppressionButton() const = 0;

  virtual bool showsSuppressionButton() const = 0;
  virtual void setShowsSuppressionButton(bool shows) = 0;
  // No title hides the link button.
  virtual const std::optional<QString>& linkButtonTitle() const = 0;
  virtual void setLinkButtonTitle(std::optional<QString> title) = 0;
  virtual const std::function<void()>& linkButtonAction() const = 0;
  virtual void setLinkButtonAction(std::function<void()> action) = 0;

  virtual void apply(const ZVCustomAlertWindowConfig& config) = 0;
  virtual void setup(const QString& messageText, const QString& informativeText, const QStringList& buttons,
                     ZVAlertButtonType::Response mainButton) = 0;
  // The same, with an informative text shown as it is given.
  virtual void setup(const QString& messageText, const AttributedString& attributedInformativeText,
                     const QStringList& buttons, ZVAlertButtonType::Response mainButton) = 0;

  virtual const Completion& completion() const = 0;
  virtual void setCompletion(Completion completion) = 0;
  virtual void setWidth(double width) = 0;
  // A null icon shows the application icon.
  virtual const QIcon& icon() const = 0;
  virtual void setIcon(const QIcon& icon) = 0;
  virtual void close() = 0;
};
