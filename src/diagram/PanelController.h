#pragma once

#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "diagram/HoverInfoPanel.h"
#include "platform/NotificationCenter.h"

class HintPopup;

// The small dark panel beside the pointed sector: the item's name, its size
// with a caption and its modification date. The panel is a frameless tool
// window to the right of the point, its arrow pointing left at it; it hides
// when the application is deactivated or asked to close the hint. Main
// thread.
class PanelController : public HoverInfoPanel {
 public:
  static constexpr int kMinimumWidth = 159;
  static constexpr int kEmptyHeight = 30;

  PanelController();
  ~PanelController() override;

  void setPathText(const QString& text, const QString& size, const QString& fullPath,
                   const QString& sizeCaption) override;
  void setFrameTopLeftPoint(QPointF screenPoint, float distance) override;
  void showPanel() override;
  void hidePanel() override;

  bool isShown() const;
  QWidget* popup() const;
  QWidget* viewHintContent() const { return content_.get(); }
  QPointF mPos() const { return position_; }
  QString nameText() const { return labelPath_->text(); }
  QString sizeText() const { return labelSize_->text(); }
  QString dateText() const { return labelDate_->text(); }
  QString sizeCaption() const { return captSize_->text(); }
  QString dateCaption() const { return captDate_->text(); }
  bool sizeRowShown() const { return !captSize_->isHidden(); }
  bool dateRowShown() const { return !captDate_->isHidden(); }

 private:
  void resizeContent();

  std::unique_ptr<QWidget> content_;
  QLabel* labelPath_;
  QLabel* labelSize_;
  QLabel* labelDate_;
  QLabel* captSize_;
  QLabel* captDate_;
  QString fullName_;
  QPointer<HintPopup> popup_;
  QPointF position_;
  float distance_ = 14.0f;
  NotificationObserverScope observers_;
};
