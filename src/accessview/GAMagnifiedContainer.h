#pragma once

#include "accessview/GAMagnifiedContainerConfig.h"

#include <QPointer>
#include <QWidget>

#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedRing.h"

// A step of the grant-access illustration seen through a magnifying glass:
// a round view holding the step, a gradient ring along its edge and, at the
// top right, a badge with the step's number or the check mark. The
// distances of the circle and the badge come from the config; the ring is
// made anew on every layout pass.
class GAMagnifiedContainer : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kLabelBadgeSide = 35;
  static constexpr double kImageBadgeSide = 80;

  explicit GAMagnifiedContainer(QWidget* parent = nullptr);

  QWidget* roundedBgView() const { return roundedBgView_; }
  QWidget* topContentView() const { return topContentView_; }
  GAImageView* topLabelImageView() const { return topLabelImageView_; }
  GAImageView* topImageView() const { return topImageView_; }
  // The constants of the circle's and the badge's constraints.
  double contentViewWidthConstraint() const { return contentViewWidth_; }
  double topViewTopConstraint() const { return topViewTop_; }
  double topViewRightConstraint() const { return topViewRight_; }
  double topViewWidthConstraint() const { return topViewWidth_; }
  double topViewHeightConstraint() const { return topViewHeight_; }
  double contentTopConstraint() const { return contentTop_; }
  double contentRightConstraint() const { return contentRight_; }

  const GAMagnifiedContainerConfig& config() const { return config_; }
  // Stores the config, sets the distances, puts the content into the
  // circle and shows the badge the config asks for.
  virtual void configure(const GAMagnifiedContainerConfig& config);

  GAMagnifiedRing* roundedBgViewGradient() const { return roundedBgViewGradient_; }
  // Replaces the ring: the previous one goes, the new one lies over the
  // circle's content.
  virtual void setRoundedBgViewGradient(GAMagnifiedRing* ring);
  virtual void updateRing();
  virtual void updateTopContent();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutOutlets();

  QPointer<QWidget> roundedBgView_;
  QPointer<QWidget> topContentView_;
  QPointer<GAImageView> topLabelImageView_;
  QPointer<GAImageView> topImageView_;
  double contentViewWidth_ = 0;
  double topViewTop_ = 0;
  double topViewRight_ = 0;
  double topViewWidth_ = kLabelBadgeSide;
  double topViewHeight_ = kLabelBadgeSide;
  double contentTop_ = 0;
  double contentRight_ = 0;
  GAMagnifiedContainerConfig config_;
  QPointer<GAMagnifiedRing> roundedBgViewGradient_;
};
