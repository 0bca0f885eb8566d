#pragma once

#include <QPlainTextEdit>
#include <optional>

#include "uikit/AttributedString.h"

// Where the user types a support message. While it is empty it shows a
// placeholder at (16, 14), where the first line's text begins; the
// placeholder is only drawn, never part of the text.
class SupportDialogTextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr QPoint kPlaceholderOrigin{16, 14};

  explicit SupportDialogTextView(QWidget* parent = nullptr);

  bool isEmpty() const { return isEmpty_; }
  const std::optional<AttributedString>& placeholderAttrString() const { return placeholderAttrString_; }
  void setPlaceholderAttrString(std::optional<AttributedString> placeholder);
  // The colour of the typed text; Qt draws the insertion point in it too.
  void setTextColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onTextChanged();

  bool isEmpty_ = true;
  std::optional<AttributedString> placeholderAttrString_;
};
