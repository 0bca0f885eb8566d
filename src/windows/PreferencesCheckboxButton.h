#pragma once

#include "appstyle/PreferencesCheckboxButtonCell.h"
#include "uikit/AttributedString.h"

#include <QCheckBox>
#include <optional>

// The Preferences window's checkbox: the style's check box with a styled
// title beside it, placed by the preferences checkbox cell.
class PreferencesCheckboxButton : public QCheckBox {
  Q_OBJECT

 public:
  explicit PreferencesCheckboxButton(QWidget* parent = nullptr);

  const std::optional<AttributedString>& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(const AttributedString& title);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  QRect indicatorRect() const;

  std::optional<AttributedString> attributedTitle_;
  PreferencesCheckboxButtonCell cell_;
};
