#pragma once

#include "uikit/AttributedString.h"

#include <QWidget>

// A read-only label that shows a styled text, wrapped at words to its
// width, from its top edge. Text outside every styled range takes the
// label's own font and colour.
class AttributedTextField : public QWidget {
  Q_OBJECT

 public:
  explicit AttributedTextField(QWidget* parent = nullptr);

  const AttributedString& attributedStringValue() const { return value_; }
  void setAttributedStringValue(const AttributedString& value);
  QString stringValue() const { return value_.text; }
  // How each line sits across the label's width; left at first.
  Qt::Alignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(Qt::Alignment alignment);
  // Whether the text is drawn without font smoothing; off at first.
  bool drawsWithoutFontSmoothing() const { return withoutFontSmoothing_; }
  void setDrawsWithoutFontSmoothing(bool without);

  // The height the text needs at `width`.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  // As wide as the label is (or the text on one line before it has a
  // width), as high as the text needs there.
  QSize sizeHint() const override;
  // The text's size on one line.
  QSize naturalSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AttributedString value_;
  bool withoutFontSmoothing_ = false;
  Qt::Alignment textAlignment_ = Qt::AlignLeft | Qt::AlignAbsolute;
};
