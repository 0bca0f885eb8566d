/*
 * Builds a small view holding one centred label, then styles and fills it on request. The
 * configurator supplies the corner radius, the fill and the text style, so it has to be set before
 * showInfo has any effect. View and label are held by weak pointers, because the view may be
 * destroyed by a parent that took it over.
 */
#include "promo/DiagramSegmentInfoPopoverVC.h"

#include "promo/PopoverContentViewWithColoredBackground.h"
#include "uikit/AttributedTextField.h"

#include <QVBoxLayout>

DiagramSegmentInfoPopoverVC::DiagramSegmentInfoPopoverVC(QObject* parent) : QObject(parent) {
  loadView();
  awakeFromNib();
}

DiagramSegmentInfoPopoverVC::~DiagramSegmentInfoPopoverVC() {
  // A view nobody has taken over goes with its controller.
  if (view_ && !view_->parentWidget()) delete view_.data();
}

void DiagramSegmentInfoPopoverVC::loadView() {
  auto* view = new PopoverContentViewWithColoredBackground;
  view->setObjectName(QStringLiteral("DiagramSegmentInfoPopoverVC"));
  view->resize(kViewWidth, kViewHeight);
  auto* label = new AttributedTextField(view);
  label->setObjectName(QStringLiteral("sizeLabel"));
  label->setTextAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
  auto* layout = new QVBoxLayout(view);
  // The side margins leave the label 184 of the view's 200 pixels.
  layout->setContentsMargins(8, 0, 8, 0);
  layout->addWidget(label, 0, Qt::AlignVCenter);
  view_ = view;
  sizeLabel = label;
}

void DiagramSegmentInfoPopoverVC::awakeFromNib() { layerCornerRadius_ = 8.0; }

void DiagramSegmentInfoPopoverVC::showInfo(const QString& text) {
  if (!styleConfigurator_ || !styleConfigurator_->labelStyle || !sizeLabel) return;
  sizeLabel->setAttributedStringValue(styleConfigurator_->labelStyle->convert(text));
}

void DiagramSegmentInfoPopoverVC::setStyleConfigurator(std::optional<DiagramSegmentPopoverUIConfigurator> configurator) {
  // Text already shown is not converted again; a new label style appears with the next showInfo.
  styleConfigurator_ = std::move(configurator);
  applyStyle();
}

void DiagramSegmentInfoPopoverVC::applyStyle() {
  // Clearing the configurator keeps the radius and fill applied last.
  if (!styleConfigurator_) return;
  layerCornerRadius_ = styleConfigurator_->cornerRadius;
  if (view_) view_->setBackgroundColor(styleConfigurator_->backgroundColor);
}
