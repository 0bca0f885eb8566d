#pragma once

#include <QAbstractButton>
#include <QColor>

// An older text-only link button: its whole title in one colour, underlined,
// with the pointing-hand cursor over it. Each subclass gives the colour; a
// new title keeps the look.
class ColoredUnderlineTitleButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ColoredUnderlineTitleButton(QWidget* parent = nullptr);

  virtual void awakeFromNib();
  virtual void setTitle(const QString& title);
  QString title() const { return text(); }
  // Colours and underlines the whole title.
  void setSelfColor(const QColor& color);

  const QColor& titleColor() const { return titleColor_; }
  bool isTitleUnderlined() const { return underlined_; }

  QSize sizeHint() const override;

 protected:
  // The colour the subclass shows its title in.
  virtual QColor classColor() const = 0;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor titleColor_ = Qt::black;
  bool underlined_ = false;
};
