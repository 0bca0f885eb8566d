/*
 * Runs one category tile: it builds the widgets, fills them from a shared record and passes clicks
 * on to the panel. Changes to the record, the size or the style end in refresh(), which rewrites
 * name, size and dot from the current state. In the other direction, a click on the size clears it
 * and asks for a new measurement, while a click on the tile or its button asks for the category's
 * page. Requests carry the category's raw value and are dropped when there is no delegate or no
 * category.
 */
#include "promo/DiskUsageCategoryVC.h"

#include "promo/DiskUsageCategoryDelegate.h"
#include "uikit/FormatByteSize.h"

#include <QBoxLayout>
#include <limits>

namespace {

constexpr int kTileMarkerSide = 8;
constexpr int kTileDisclosureSide = 16;
constexpr int kTileMarkerToNameSpacing = 6;
constexpr int kTileNameToSizeSpacing = 4;
constexpr QMargins kTileMargins{12, 10, 8, 10};
constexpr double kTileWokenCornerRadius = 4;
const QString kTileSizePlaceholder = QStringLiteral("...");

// A plain text (never markup) in a style.
AttributedString styledTileText(const DiskUsageCategoryVC::Style& style, const QString& text) {
  return style->convert(style->escape(text));
}

}  // namespace

DiskUsageCategoryVC::DiskUsageCategoryVC(QObject* parent) : QObject(parent) {
  buildView();
  awakeFromNib();
}

// A container may already have deleted the view, or may keep it after this tile goes. In the
// second case the delegate must be cleared, or a later click would call a destroyed object. Only a
// view without a parent is deleted here.
DiskUsageCategoryVC::~DiskUsageCategoryVC() {
  if (!view_) return;
  view_->setDelegate(nullptr);
  if (!view_->parentWidget()) delete view_.data();
}

void DiskUsageCategoryVC::buildView() {
  view_ = new DiskUsageCategoryView;
  coloredMarker_ = new ColoredView;
  coloredMarker_->setFixedSize(kTileMarkerSide, kTileMarkerSide);
  categoryNameLabel_ = new StyledLineLabel;
  sizeLabel_ = new ClickableHoverableTextfield;
  // Set as plain text because updateSizeLabel() writes text only when it has a style; until then
  // this is what shows.
  sizeLabel_->setStringValue(kTileSizePlaceholder);
  disclosureButton_ = new HoverCustomButton;
  disclosureButton_->setFixedSize(kTileDisclosureSide, kTileDisclosureSide);
  disclosureButton_->setImagePosition(ButtonImagePosition::imageOnly);
  disclosureButton_->awakeFromNib();

  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(kTileMarkerToNameSpacing);
  nameRow->addWidget(coloredMarker_, 0, Qt::AlignVCenter);
  nameRow->addWidget(categoryNameLabel_, 1);
  // The size sits under the name, past the dot.
  auto* sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(0);
  sizeRow->addSpacing(kTileMarkerSide + kTileMarkerToNameSpacing);
  sizeRow->addWidget(sizeLabel_);
  sizeRow->addStretch(1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(kTileNameToSizeSpacing);
  texts->addLayout(nameRow);
  texts->addLayout(sizeRow);
  // The parts were created without a parent. Adding the nested rows to the view's own layout makes
  // the view their parent, so they are deleted with it.
  auto* tile = new QHBoxLayout(view_);
  tile->setContentsMargins(kTileMargins);
  tile->addLayout(texts, 1);
  tile->addWidget(disclosureButton_, 0, Qt::AlignVCenter);
}

void DiskUsageCategoryVC::awakeFromNib() {
  view_->setCornerRadius(kTileWokenCornerRadius);
  view_->setTrackingEnabled(true);
  view_->setDelegate(this);
  view_->awakeFromNib();
  // Clamped to half the dot's side: a round dot.
  coloredMarker_->setCornerRadius(std::numeric_limits<double>::infinity());
  // There is no item yet, so this only puts the size label in its waiting state. It runs inside
  // the constructor, where the virtual update methods resolve to this class and not to a
  // subclass's overrides.
  refresh();
  sizeLabel_->setUseCursor(QCursor(Qt::PointingHandCursor));
  sizeLabel_->awakeFromNib();
  connect(sizeLabel_, &ClickableHoverableTextfield::clicked, this, &DiskUsageCategoryVC::sizeLabelPressed);
  connect(disclosureButton_, &HoverCustomButton::clicked, this, &DiskUsageCategoryVC::disclosureButtonPressed);
}

// A null item, or one without a type, leaves the earlier name and dot colour standing, since their
// updates return early; a null item also puts the size label back to waiting.
void DiskUsageCategoryVC::setItem(std::shared_ptr<DiskUsageCategoryInfo> item) {
  item_ = std::move(item);
  refresh();
}

void DiskUsageCategoryVC::setStyleConfigurator(std::optional<UIConfigurator> configurator) {
  styleConfigurator_ = std::move(configurator);
  applyStyleConfigurator();
}

void DiskUsageCategoryVC::resetSize() {
  if (item_) item_->setSize(std::nullopt);
  refresh();
}

void DiskUsageCategoryVC::updateSizeWithNewSize(qint64 size) {
  if (item_) item_->setSize(size);
  refresh();
}

void DiskUsageCategoryVC::refresh() {
  updateCategoryNameLabel();
  updateSizeLabel();
  updateMarkerColor();
}

void DiskUsageCategoryVC::updateCategoryNameLabel() {
  if (!categoryNameLabel_ || !item_ || !item_->type()) return;
  const QString name = DiskUsageCategory::categoryName(*item_->type());
  const bool styled = styleConfigurator_ && styleConfigurator_->nameLabelStyle;
  categoryNameLabel_->setAttributedStringValue(styled ? styledTileText(styleConfigurator_->nameLabelStyle, name)
                                                      : AttributedString{name, {}});
}

void DiskUsageCategoryVC::updateSizeLabel() {
  if (!sizeLabel_) return;
  const Style style = currentSizeLabelStyle();
  // Tests presence, not value: a measured size of 0 bytes is shown and can be clicked.
  const bool hasSize = item_ && item_->size();
  const QString text = hasSize ? formatByteSize(*item_->size()) : kTileSizePlaceholder;
  if (style) sizeLabel_->setAttributedStringValue(styledTileText(style, text));
  // The placeholder neither reacts to the pointer nor takes clicks.
  sizeLabel_->setDisabled(!hasSize);
  sizeLabel_->setTrackingEnabled(hasSize);
}

void DiskUsageCategoryVC::updateMarkerColor() {
  if (!coloredMarker_ || !item_ || !item_->type()) return;
  coloredMarker_->setBackgroundColor(DiskUsageCategory::categoryColor(*item_->type()));
}

DiskUsageCategoryVC::Style DiskUsageCategoryVC::currentSizeLabelStyle() const {
  if (!sizeLabel_) return nullptr;
  return sizeLabel_->hovered() ? sizeLabel_->hoveredStyle() : sizeLabel_->mainStyle();
}

void DiskUsageCategoryVC::sizeLabelPressed() {
  // Cleared before the request, so a size the panel delivers from within rescanCategory() is not
  // wiped afterwards. The reset leaves the type alone, so the category can still be read.
  resetSize();
  const std::optional<qint64> category = categoryRawValue();
  if (delegate_ && category) delegate_->rescanCategory(*category);
}

void DiskUsageCategoryVC::showDetailedView() {
  const std::optional<qint64> category = categoryRawValue();
  if (delegate_ && category) delegate_->showView(*category);
}

void DiskUsageCategoryVC::disclosureButtonPressed() { showDetailedView(); }

void DiskUsageCategoryVC::categoryViewPressed() { showDetailedView(); }

void DiskUsageCategoryVC::applyStyleConfigurator() {
  // An absent configurator keeps the look applied last. The labels and the button live in the
  // view, so checking the view covers them too.
  if (!styleConfigurator_ || !view_) return;
  const UIConfigurator& configurator = *styleConfigurator_;
  view_->setCornerRadius(configurator.cornerRadius);
  view_->setNormalStateConfigurator(configurator.normalStateConf);
  view_->setHoverStateConfigurator(configurator.hoverStateConf);
  view_->setClickStateConfigurator(configurator.clickStateConf);
  sizeLabel_->setMainStyle(configurator.sizeLabelMainStyle);
  sizeLabel_->setHoveredStyle(configurator.sizeLabelHoverStyle);
  const HoverCustomButton::ImagesSet& images = configurator.disclosureButtonImgSet;
  disclosureButton_->setWithImage(images.image, images.hoverImage, images.alternativeImage);
  // The name and size styles take effect only when their texts are written again.
  refresh();
}

std::optional<qint64> DiskUsageCategoryVC::categoryRawValue() const {
  // Absence needs its own value because 0 is a real category, junk files.
  if (!item_ || !item_->type()) return std::nullopt;
  return DiskUsageCategory::rawValue(*item_->type());
}
