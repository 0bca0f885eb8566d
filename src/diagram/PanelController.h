#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "appstyle/MarkupTextStyler.h"
#include "diagram/HoverInfoPanel.h"
#include "runtime/NotificationCenter.h"

class AttributedTextField;
class HintPopup;
class StyledLineLabel;

// The small dark panel beside the pointed sector: the item's name, its size
// with a caption and its modification date. The panel lies over the main
// window, to the right of the point, its arrow pointing left at it; it
// hides when the main window stops being the active window, when the
// application is deactivated or when asked to close the hint. Main thread.
class PanelController : public HoverInfoPanel {
 public:
  static constexpr int kMinimumWidth = 159;
  static constexpr int kEmptyHeight = 30;

  PanelController();
  ~PanelController() override;

  void setPathText(const QString& text, const QString& size, const QByteArray& fullPath, const QString& sizeCaption,
                   const QString& note) override;
  // Without a note.
  void setPathText(const QString& text, const QString& size, const QByteArray& fullPath,
                   const QString& sizeCaption) {
    setPathText(text, size, fullPath, sizeCaption, QString());
  }
  void setFrameTopLeftPoint(QPointF screenPoint, float distance) override;
  void showPanel() override;
  void hidePanel() override;
  // The main window the panel belongs to: it shows only while that window
  // is active, as a view inside it (none: a window of its own), and within
  // `bounds` (the diagram's view) when given: where the right of the point
  // lacks the room, it lies to the left with its arrow pointing right.
  void setWindow2Attach(QWidget* window, QWidget* bounds = nullptr);
  bool pointsRight() const;
  QWidget* window2Attach() const { return owner_; }

  // A new styler each for the captions, the values, the name line and the
  // note below it.
  static std::shared_ptr<MarkupTextStyler> parameterNameStyle();
  static std::shared_ptr<MarkupTextStyler> parameterValueStyle();
  static std::shared_ptr<MarkupTextStyler> fileNameStyle();
  static std::shared_ptr<MarkupTextStyler> noteStyle();

  bool isShown() const;
  QWidget* popup() const;
  QWidget* viewHintContent() const { return content_.get(); }
  QPointF mPos() const { return position_; }
  // The name line as it shows at the panel's width.
  QString nameText() const;
  QString sizeText() const;
  QString dateText() const;
  QString sizeCaption() const;
  QString dateCaption() const;
  QString noteText() const;
  bool noteShown() const;
  bool sizeRowShown() const;
  bool dateRowShown() const;
  StyledLineLabel* mLabelPath() const { return labelPath_; }
  StyledLineLabel* mLabelSize() const { return labelSize_; }
  StyledLineLabel* captSize() const { return captSize_; }
  AttributedTextField* noteLabel() const { return labelNote_; }

 private:
  // The widest content the view the panel points into leaves room for.
  int widestContent() const;
  void resizeContent();

  std::unique_ptr<QWidget> content_;
  StyledLineLabel* labelPath_;
  AttributedTextField* labelNote_;
  StyledLineLabel* labelSize_;
  StyledLineLabel* labelDate_;
  StyledLineLabel* captSize_;
  StyledLineLabel* captDate_;
  QPointer<HintPopup> popup_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> bounds_;
  QPointF position_;
  float distance_ = 14.0f;
  NotificationObserverScope observers_;
};
