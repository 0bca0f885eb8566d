#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

// A spinner: an image turning clockwise once every 0.6 s about its centre
// while `animate` is on. The view is hidden while `animate` is off.
class QMProgressIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTurnDurationMs = 600;

  explicit QMProgressIndicator(QWidget* parent = nullptr);

  virtual void awakeFromNib();
  bool animate() const { return animate_; }
  void setAnimate(bool on);
  // True while the rotation runs.
  bool isTurning() const { return rotation_.state() == QAbstractAnimation::Running; }
  // The rotation now, in degrees, 0 to -360.
  double angle() const { return angle_; }

 protected:
  // The image the spinner turns.
  virtual QString imageName() const { return QStringLiteral("circular_progress_image"); }
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void configureImageLayer();

  QVariantAnimation rotation_;
  double angle_ = 0;
  bool animate_ = false;
};
