#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DockTile;
class PMProgressIndicator;

// Draws the progress of the registered indicators over the application's
// icon, one 128-wide band per indicator, 16 units apart from the bottom, and
// tells the launcher the progress of the first determinate one (an
// indeterminate band shows there as no progress). Requests to redraw that
// come within the redraw delay give one drawing; while an indeterminate band
// is shown its stripes move on every delay. With no indicator left the next
// drawing restores the plain icon.
//
// Main thread only. An indicator leaves the list when it is destroyed.
class PMProgressIndicatorController : public QObject {
  Q_OBJECT

 public:
  struct Images {
    QImage blueBar;  // "blueProgress": the filled part of a band
    QImage greyBar;  // "greyProgress": the empty part
    QImage barberBar;  // "barberProgress": the stripes of an indeterminate band
  };
  // Seconds on a steady clock.
  using Clock = std::function<double()>;

  static constexpr double kBandWidth = 128.0;
  static constexpr double kBandSpacing = 16.0;

  // The application's controller, on its own dock tile with the named images.
  static PMProgressIndicatorController& sharedInstance();
  static Images namedImages();
  static Clock steadyClock();
  // Where the stripes stand; process-wide, 32 at first.
  static double& stripeOffset();

  PMProgressIndicatorController(std::shared_ptr<DockTile> tile, Images images, Clock clock = steadyClock());
  ~PMProgressIndicatorController() override;

  void addProgressIndicator(PMProgressIndicator* indicator);
  void removeProgressIndicator(PMProgressIndicator* indicator);
  // Draws now and cancels a pending request.
  void drawProgressIndicators();
  qint64 numProgressIndicators() const { return static_cast<qint64>(progressIndicators_.size()); }
  bool containsProgressIndicator(const PMProgressIndicator* indicator) const;
  // Puts the plain icon back.
  void restoreIcon();

  const QImage& dockIcon() const { return dockIcon_; }
  const Images& images() const { return images_; }
  bool isDrawingScheduled() const { return redrawTimer_.isActive(); }
  // 0.1 s unless set.
  void setRedrawDelay(std::chrono::milliseconds delay) { redrawTimer_.setInterval(delay); }

  // The icon with the bands of `indicators` drawn over it.
  QImage composedIcon();

 private:
  void scheduleDrawing();
  void drawBand(QPainter& painter, const PMProgressIndicator& indicator, double y, bool& drewIndeterminate);
  void updateLauncher();

  std::vector<QPointer<PMProgressIndicator>> progressIndicators_;
  std::shared_ptr<DockTile> tile_;
  QImage dockIcon_;
  Images images_;
  Clock clock_;
  double lastSpin_;
  QTimer redrawTimer_;
};
