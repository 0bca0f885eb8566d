#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What an owner sets on the config-driven alert window: one action per
// button, the Escape action, the checkbox's answer and the link button.
class ZVAlertWindow {
 public:
  using Action = std::function<void()>;
  // Told whether the user chose OK while the checkbox was on.
  using CheckboxAction = std::function<void(bool userDecision)>;

  virtual ~ZVAlertWindow() = default;

  virtual QWidget* window() const = 0;
  virtual const Action& firstButtonAction() const = 0;
  virtual void setFirstButtonAction(Action action) = 0;
  virtual const Action& secondButtonAction() const = 0;
  virtual void setSecondButtonAction(Action action) = 0;
  virtual const Action& escAction() const = 0;
  virtual void setEscAction(Action action) = 0;
  virtual const CheckboxAction& checkboxActionWithUserDesision() const = 0;
  // Shows the checkbox only when the look has one too, and lays out again.
  virtual void setCheckboxActionWithUserDesision(CheckboxAction action) = 0;
  // The link button shows with a title and counts as present only with both.
  virtual void setReadMore(std::optional<QString> title, Action action) = 0;
};
