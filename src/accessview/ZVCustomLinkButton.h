#pragma once

#include "uikit/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QUrl>
#include <memory>
#include <optional>

class AttributedStringGenerator;

// A button that looks and feels like a web link: the pointing hand over its
// whole area and a title drawn through a text style. It keeps a style, a
// colour and an address for its owner and opens nothing by itself. A
// disabled one is drawn faded and ignores presses.
class ZVCustomLinkButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ZVCustomLinkButton(QWidget* parent = nullptr);

  const std::optional<QUrl>& url() const { return url_; }
  const std::optional<QColor>& color() const { return color_; }
  const std::shared_ptr<const AttributedStringGenerator>& style() const { return style_; }

  QString title() const { return text(); }
  // Sets the title, styled through the style when there is one; a title set
  // before the style stays plain until it is set again.
  void setTitle(const QString& title);
  // The title as drawn; empty formats for a plain title.
  const AttributedString& attributedTitle() const { return attributedTitle_; }

  // Stores the three values; the present title is not restyled.
  void setup(std::shared_ptr<const AttributedStringGenerator> style, std::optional<QColor> color,
             std::optional<QUrl> url);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QUrl> url_;
  std::optional<QColor> color_;
  std::shared_ptr<const AttributedStringGenerator> style_;
  AttributedString attributedTitle_;
};
