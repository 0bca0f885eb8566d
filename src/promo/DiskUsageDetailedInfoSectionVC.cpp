/*
 * Builds one row as a strip of fixed height with two labels, and fills it from the item given to
 * the constructor. Text reaches the labels through the look: setStyleConfigurator stores it,
 * updateLabels converts the name and the figure with its two styles, and the strip then takes its
 * background and corners.
 */
#include "promo/DiskUsageDetailedInfoSectionVC.h"

#include "appstyle/StyledLineLabel.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/ColoredView.h"

#include <QHBoxLayout>

namespace {

constexpr int kSectionRowSideInset = 8;

}  // namespace

DiskUsageDetailedInfoSectionVC::DiskUsageDetailedInfoSectionVC(DiskUsageDetailedInfoSectionItem item, QObject* parent)
    : QObject(parent), item_(std::move(item)) {
  loadView();
  // No look can be stored yet, so the labels stay as built until setStyleConfigurator runs.
  updateLabels();
}

// The view belongs to whatever container it is placed in; one never placed
// goes with the controller.
DiskUsageDetailedInfoSectionVC::~DiskUsageDetailedInfoSectionVC() {
  // The QPointer reads null once a container has deleted the view, so it is not deleted twice.
  if (view_ && !view_->parentWidget()) delete view_;
}

void DiskUsageDetailedInfoSectionVC::loadView() {
  view_ = new ColoredView;
  view_->setObjectName(QStringLiteral("DiskUsageDetailedInfoSectionVC"));
  view_->setFixedHeight(kSectionRowHeight);
  auto* layout = new QHBoxLayout(view_);
  layout->setContentsMargins(kSectionRowSideInset, 0, kSectionRowSideInset, 0);
  infoTypeLabel_ = new StyledLineLabel(view_);
  infoTypeLabel_->setObjectName(QStringLiteral("infoTypeLabel"));
  infoValueLabel_ = new StyledLineLabel(view_);
  infoValueLabel_->setObjectName(QStringLiteral("infoValueLabel"));
  // The stretch of 1 gives the name the spare width and keeps the figure at the right edge.
  layout->addWidget(infoTypeLabel_, 1);
  layout->addWidget(infoValueLabel_, 0, Qt::AlignRight);
}

void DiskUsageDetailedInfoSectionVC::setStyleConfigurator(std::optional<UIConfigurator> configurator) {
  styleConfigurator_ = std::move(configurator);
  if (!styleConfigurator_) return;
  updateLabels();
  view_->setBackgroundColor(styleConfigurator_->backgroundColor);
  view_->setCornerRadius(styleConfigurator_->cornerRadius);
}

void DiskUsageDetailedInfoSectionVC::updateLabels() {
  if (!styleConfigurator_) return;
  // The two styles are optional independently; a missing one leaves its label's text as it is.
  if (const auto& style = styleConfigurator_->infoTypeLabelStyle)
    infoTypeLabel_->setAttributedStringValue(style->convert(item_.name));
  if (const auto& style = styleConfigurator_->infoValueLabelStyle)
    infoValueLabel_->setAttributedStringValue(style->convert(item_.value));
}
