#pragma once

#include <QObject>

class QWidget;

// Clips a view to its bounds with rounded corners, kept as the view is
// resized. The clip is the view's mask, so children and presses outside the
// rounded shape are cut off too.
class RoundedCornersClip : public QObject {
 public:
  enum Corner : int {
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    all = 15
  };

  // The clip lives as long as the view.
  static void install(QWidget& view, double radius, int corners = all);
  // For a top-level window whose content draws rounded corners on a
  // see-through background: where no compositing manager runs, the
  // see-through corners would show black, so the window is clipped instead.
  static void installOnWindowWithoutCompositing(QWidget& window, double radius);

  double radius() const { return radius_; }
  int corners() const { return corners_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RoundedCornersClip(QWidget& view, double radius, int corners);
  void apply(QWidget& view) const;

  double radius_;
  int corners_;
};
