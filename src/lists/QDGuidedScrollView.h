#pragma once

#include <QPointer>
#include <QScrollArea>

class QAbstractScrollArea;
class QWheelEvent;

// The one direction a guided scroll view scrolls along.
enum class ScrollDirection {
  vertical = 0,
  horizontal = 1
};

// The scroll area of a folder column. A column scrolls only along its own
// direction; a gesture that starts across it belongs to the strip of
// columns around it. The first event of a gesture (ScrollBegin, or a plain
// wheel event without a phase) decides by its larger delta, equal deltas
// counting as across, and the decision holds for the rest of the gesture,
// momentum included. An event across the view goes to the parent widget.
//
// The column's outline is a scroll area of its own; given as the document
// view, its wheel events follow the same rule.
class QDGuidedScrollView : public QScrollArea {
  Q_OBJECT

 public:
  explicit QDGuidedScrollView(QWidget* parent = nullptr);

  bool currentScrollMatches() const { return currentScrollMatches_; }
  void setCurrentScrollMatches(bool matches) { currentScrollMatches_ = matches; }
  ScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(ScrollDirection direction) { scrollDirection_ = direction; }

  // Shows `view`: a scroll area fills this view and scrolls itself, any
  // other widget keeps its size and is scrolled by this view.
  void setDocumentView(QWidget* view);

  // Whether this view scrolls with the event; the gesture's first event
  // decides.
  bool scrollsWith(const QWheelEvent& event);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Hands the event to the parent widget, at its coordinates there.
  void passToParent(QWheelEvent& event);

  bool currentScrollMatches_ = false;
  ScrollDirection scrollDirection_ = ScrollDirection::horizontal;
  QPointer<QWidget> guidedViewport_;
};
