#pragma once

#include "promo/DiagramSegmentPopoverUIConfigurator.h"
#include "promo/PopoverContentViewWithColoredBackground.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class AttributedTextField;

// What a usage-bar segment's popover shows: one line of text (the category
// and its size) in the configured style, on the configured fill. The view
// ("DiagramSegmentInfoPopoverVC") is built when the controller is made.
class DiagramSegmentInfoPopoverVC : public QObject {
  Q_OBJECT

 public:
  using DiagramSegmentPopoverUIConfigurator = ::DiagramSegmentPopoverUIConfigurator;

  // The view's size, and with it the popover's content size.
  static constexpr int kViewWidth = 200;
  static constexpr int kViewHeight = 28;

  explicit DiagramSegmentInfoPopoverVC(QObject* parent = nullptr);
  ~DiagramSegmentInfoPopoverVC() override;

  // The content view; it belongs to the popover once the popover holds it.
  PopoverContentViewWithColoredBackground* view() const { return view_; }
  QPointer<AttributedTextField> sizeLabel;

  // Shows `text` in the label's style; without a label style the label
  // keeps whatever it showed before, never the plain text.
  void showInfo(const QString& text);

  const std::optional<DiagramSegmentPopoverUIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<DiagramSegmentPopoverUIConfigurator> configurator);
  void applyStyle();

  // The radius the popover rounds the content's corners by: 8 at first,
  // then the style's.
  double layerCornerRadius() const { return layerCornerRadius_; }

 private:
  void loadView();
  void awakeFromNib();

  QPointer<PopoverContentViewWithColoredBackground> view_;
  std::optional<DiagramSegmentPopoverUIConfigurator> styleConfigurator_;
  double layerCornerRadius_ = 0;
};
