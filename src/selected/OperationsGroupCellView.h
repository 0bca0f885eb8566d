#pragma once

#include <QRect>
#include <QString>
#include <memory>

#include "selected/OperationsGroupListener.h"
#include "uikit/AttributedString.h"

class OperationsGroup;
class OperationsGroupCellViewListener;
class QPainter;

// A section header of the review list: the arrow that opens and closes the
// section and the section's title. One cell paints every header: it is
// configured with a header's group before it draws or handles that row.
class OperationsGroupCellView : public OperationsGroupListener,
                                public std::enable_shared_from_this<OperationsGroupCellView> {
 public:
  static constexpr const char* kIdentifier = "OperationsGroupCellView";

  std::shared_ptr<OperationsGroupCellViewListener> listener() const { return listener_.lock(); }
  void setListener(std::weak_ptr<OperationsGroupCellViewListener> listener) { listener_ = std::move(listener); }
  std::shared_ptr<OperationsGroup> group() const { return group_.lock(); }

  // Shows the group and becomes its listener; the arrow follows the group.
  void configure(const std::shared_ptr<OperationsGroup>& group);
  void operationsGroupDidChangeExpandState() override;
  void updateExpandButton();
  // Asks the listener to open or close the group; changes nothing itself.
  void onExpandButtonPressed();

  // What the header shows.
  const QString& expandButtonImage() const { return expandButtonImage_; }
  const AttributedString& titleText() const { return titleText_; }

  void draw(QPainter& painter, const QRect& bounds) const;
  // The arrow button within a header row.
  static QRect expandButtonRect(const QRect& bounds);

 private:
  std::weak_ptr<OperationsGroupCellViewListener> listener_;
  std::weak_ptr<OperationsGroup> group_;
  QString expandButtonImage_;
  AttributedString titleText_;
};
