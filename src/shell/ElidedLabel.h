#pragma once

#include <QLabel>
#include <QString>

// A label of one line that shows as much of its text as its width allows,
// ending in "…" when it is cut, and then offers the whole text as its tool
// tip. It asks the layout for the whole text's width but takes less.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // The whole text; the label shows it shortened where it must.
  void setText(const QString& text);
  void clear();
  const QString& fullText() const { return fullText_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString fullText_;
};
