#pragma once

#include "promo/DiagramSegmentInfoPopoverVC.h"
#include "promo/DiagramUIConfigurator.h"
#include "promo/EnumWithCategoryDescription.h"
#include "promo/UniversalDiagramSegmentView.h"
#include "promo/UniversalDiagramViewControllerBase.h"

#include <QHash>
#include <QPointer>
#include <optional>

// A usage bar over the cases of `Category`: one segment per case, left to
// right in case order, each hidden until its first size arrives. The owner
// gives sizes with setSegmentSize(), the look with setStyleConfigurator(),
// and attaches a click closure to each segment.
template <class Category>
class UniversalDiagramViewController : public UniversalDiagramViewControllerBase {
 public:
  using Traits = EnumWithCategoryDescription<Category>;
  using SegmentView = UniversalDiagramSegmentView<Category>;
  using DiagramUIConfigurator = ::DiagramUIConfigurator<Category>;

  explicit UniversalDiagramViewController(QObject* parent = nullptr) : UniversalDiagramViewControllerBase(parent) {
    awakeFromNib();
  }

  // Null for a segment whose view has gone with a container the owner
  // destroyed first.
  const QHash<Category, QPointer<SegmentView>>& segments() const { return segments_; }

  // Sets the size of the category's segment; nothing when there is none.
  void setSegmentSize(qint64 size, Category category) {
    if (SegmentView* segment = segments_.value(category)) segment->setSize(size);
  }

  const std::optional<DiagramUIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<DiagramUIConfigurator> configurator) {
    styleConfigurator_ = std::move(configurator);
    applyStyle();
  }

  void applyStyle() {
    if (!styleConfigurator_) return;
    const DiagramUIConfigurator& style = *styleConfigurator_;
    applyBarStyle(style.borderColor, style.borderWidth, style.cornerRadius);
    if (const auto& segmentStyle = style.segmentsUIConfigurator) {
      if (segmentStyle->segmentTypeToApply) {
        if (SegmentView* segment = segments_.value(*segmentStyle->segmentTypeToApply)) {
          segment->setStyleConfigurator(segmentStyle);
        }
      } else {
        for (SegmentView* segment : segments_) {
          if (segment) segment->setStyleConfigurator(segmentStyle);
        }
      }
    }
    if (const auto& popoverStyle = style.segmentPopoverUIConfigurator) {
      for (SegmentView* segment : segments_) {
        if (segment && segment->popoverVC()) segment->popoverVC()->setStyleConfigurator(popoverStyle);
      }
    }
  }

 protected:
  QList<UniversalDiagramSegmentViewBase*> segmentViews() const override {
    QList<UniversalDiagramSegmentViewBase*> views;
    for (SegmentView* segment : segments_) {
      if (segment) views.append(segment);
    }
    return views;
  }

 private:
  void awakeFromNib() { createSegments(); }

  void createSegments() {
    for (const Category category : Traits::allCases()) {
      auto* segment = new SegmentView;
      segment->setCategoryType(category);
      segment->setDelegate(this);
      segments_.insert(category, segment);
      appendSegment(segment);
    }
  }

  QHash<Category, QPointer<SegmentView>> segments_;
  std::optional<DiagramUIConfigurator> styleConfigurator_;
};
