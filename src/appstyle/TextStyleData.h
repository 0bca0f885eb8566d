#pragma once

#include <QFont>
#include <QString>
#include <optional>

// Font weights of the design, in the design's order.
enum class FigmaFontWeight {
  medium = 0,
  bold = 1,
  regular = 2,
  light = 3,
  semibold = 4,
  heavy = 5,
};

QFont::Weight qtFontWeight(FigmaFontWeight weight);

// One text style of the design: family, weight, size, kern and line height,
// all in pixels.
class TextStyleData {
 public:
  TextStyleData(QString name, FigmaFontWeight weight, double size, std::optional<float> kern,
                std::optional<double> lineHeight);

  const QString& name() const { return name_; }
  FigmaFontWeight weight() const { return weight_; }
  double size() const { return size_; }
  std::optional<float> kern() const { return kern_; }
  std::optional<double> lineHeight() const { return lineHeight_; }

  QFont font() const;

  // The font of a design family: the design's own system families are the
  // system font of that weight; the two named extra families are used when
  // installed; everything else falls back to the system font.
  static QFont resolveFont(const QString& name, FigmaFontWeight weight, double size);

 private:
  QString name_;
  FigmaFontWeight weight_;
  double size_;
  std::optional<float> kern_;
  std::optional<double> lineHeight_;
};
