/*
 * Builds a page of fixed size and fills it with the delegate's figures. Setting a category or a
 * look leads to updateInfo, which first fetches the record into info_ and then refreshes the dot,
 * texts, total, button title and rows. Label text passes through the look's styles, so without a
 * look the labels are left alone. Rows are thrown away and made again through short-lived row
 * controllers. The delegate should be set before the category or the look, since setDelegate
 * itself refreshes nothing.
 */
#include "promo/DiskUsageDetailedInfoVC.h"

#include "appstyle/StyledLineLabel.h"
#include "promo/DiskUsageDetailedViewDelegate.h"
#include "promo/DiskUsageFileInfoProtocol.h"
#include "promo/DiskUsageLocalizable.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/ColoredView.h"
#include "uikit/FormatByteSize.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kPageMarkerSide = 20;
constexpr int kPageSpacing = 10;
constexpr int kPageActionButtonHeight = 32;
constexpr int kPageActionButtonMinimumWidth = 160;
// Room for three rows with their gaps: the page keeps its height whatever
// the category.
constexpr int kPageRowsHeight = 3 * DiskUsageDetailedInfoSectionVC::kSectionRowHeight + 2 * 4;

StyledLineLabel* makePageLabel(QWidget* parent, const char* name) {
  auto* label = new StyledLineLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// A missing style leaves the label's present text in place rather than showing the text unstyled.
void showStyled(StyledLineLabel* label, const std::shared_ptr<AttributedStringGenerator>& style, const QString& text) {
  if (style) label->setAttributedStringValue(style->convert(text));
}

}  // namespace

DiskUsageDetailedInfoVC::DiskUsageDetailedInfoVC(QObject* parent) : QObject(parent) { loadView(); }

// The view belongs to whatever container it is placed in; one never placed
// goes with the controller.
DiskUsageDetailedInfoVC::~DiskUsageDetailedInfoVC() {
  if (view_ && !view_->parentWidget()) delete view_;
}

void DiskUsageDetailedInfoVC::loadView() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("DiskUsageDetailedInfoVC"));
  view_->setFixedSize(kDetailedInfoPageWidth, kDetailedInfoPageHeight);
  auto* column = new QVBoxLayout(view_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kPageSpacing);

  auto* header = new QHBoxLayout;
  coloredMarker_ = new ColoredView(view_);
  coloredMarker_->setObjectName(QStringLiteral("coloredMarker"));
  coloredMarker_->setFixedSize(kPageMarkerSide, kPageMarkerSide);
  categoryNameLabel_ = makePageLabel(view_, "categoryNameLabel");
  auto* totals = new QVBoxLayout;
  totals->setSpacing(0);
  totalSizeLabel_ = makePageLabel(view_, "totalSizeLabel");
  removableFilesLabel_ = makePageLabel(view_, "removableFilesLabel");
  totals->addWidget(totalSizeLabel_, 0, Qt::AlignRight);
  totals->addWidget(removableFilesLabel_, 0, Qt::AlignRight);
  header->addWidget(coloredMarker_, 0, Qt::AlignTop);
  header->addWidget(categoryNameLabel_, 1, Qt::AlignTop);
  header->addLayout(totals);
  column->addLayout(header);

  separatorView_ = new ColoredView(view_);
  separatorView_->setObjectName(QStringLiteral("separatorView"));
  separatorView_->setFixedHeight(1);
  column->addWidget(separatorView_);

  infoStackViewContainer_ = new QWidget(view_);
  infoStackViewContainer_->setObjectName(QStringLiteral("infoStackViewContainer"));
  infoStackViewContainer_->setFixedHeight(kPageRowsHeight);
  infoStackLayout_ = new QVBoxLayout(infoStackViewContainer_);
  infoStackLayout_->setContentsMargins(0, 0, 0, 0);
  // Two rows are shorter than the fixed column, so they are kept together at its top.
  infoStackLayout_->setAlignment(Qt::AlignTop);
  column->addWidget(infoStackViewContainer_);
  // Takes up the height left over, which holds the button at the bottom of the page.
  column->addStretch(1);

  actionButton_ = new HoverCustomButton(view_);
  actionButton_->setObjectName(QStringLiteral("actionButton"));
  actionButton_->setImagePosition(ButtonImagePosition::imageOverlaps);
  actionButton_->setMinimumWidth(kPageActionButtonMinimumWidth);
  actionButton_->setFixedHeight(kPageActionButtonHeight);
  actionButton_->setUseCursor(QCursor(Qt::PointingHandCursor));
  actionButton_->awakeFromNib();
  column->addWidget(actionButton_, 0, Qt::AlignHCenter);
  // Naming this as the context ends the connection with the controller; the button belongs to the
  // view, which a container may keep longer.
  connect(actionButton_, &QAbstractButton::clicked, this, [this] { actionButtonPressed(); });

  // The dot is drawn fully round.
  coloredMarker_->setCornerRadius(kPageMarkerSide / 2.0);
}

// setFixedSize sets the minimum width too, so this gives 300 even before the page has been laid
// out.
int DiskUsageDetailedInfoVC::viewWidth() const { return view_->minimumWidth(); }

void DiskUsageDetailedInfoVC::setCategoryType(DiskUsageCategoryType type) {
  // Stored before the refresh, because updateInfo and its helpers read the category from this
  // field.
  categoryType_ = type;
  updateInfo();
}

void DiskUsageDetailedInfoVC::updateInfo() {
  const qint64 category = DiskUsageCategory::rawValue(categoryType_);
  // Replaced on every refresh, so a record given to setInfo lasts until the next updateInfo, and
  // without a delegate the page has no record. The total and the rows below depend on this being
  // fetched first.
  info_ = delegate_ ? delegate_->getInfoForCategory(category) : nullptr;
  coloredMarker_->setBackgroundColor(DiskUsageCategory::categoryColor(categoryType_));
  if (styleConfigurator_) {
    showStyled(categoryNameLabel_, styleConfigurator_->categoryNameLabelStyle,
               DiskUsageCategory::categoryName(categoryType_));
    showStyled(removableFilesLabel_, styleConfigurator_->removableFilesLabelStyle,
               DiskUsageLocalizable::diskUsageRemovableFilesLabel());
  }
  updateTotalSize();
  updateActionButtonTitle();
  // Rows follow every answer with figures; without figures the page keeps
  // what it shows, as the total does.
  if (info_) replaceRows(sectionItems());
}

void DiskUsageDetailedInfoVC::updateTotalSize() {
  if (!info_ || !styleConfigurator_) return;
  showStyled(totalSizeLabel_, styleConfigurator_->totalSizeLabelStyle,
             formatByteSize(static_cast<int64_t>(info_->getTotalSize())));
}

void DiskUsageDetailedInfoVC::updateActionButtonTitle() {
  // Without a delegate nobody can say whether the product is installed, so the title stays as it
  // is.
  if (!delegate_) return;
  const QString product = DiskUsageCategory::productName(categoryType_);
  const bool installed = delegate_->ifAppExistForType(DiskUsageCategory::rawValue(categoryType_));
  actionButton_->setTitle(installed ? DiskUsageLocalizable::openAppLabelWithAppName(product)
                                    : DiskUsageLocalizable::getAppLabelWithAppName(product));
}

QList<DiskUsageDetailedInfoSectionItem> DiskUsageDetailedInfoVC::sectionItems() const {
  if (!info_) return {};
  const auto bytes = [](quint64 size) { return formatByteSize(static_cast<int64_t>(size)); };
  // The page's own category, not the record's fileCategory, picks the rows: three byte sizes for
  // junk files, otherwise a plain item count and the bytes used.
  if (categoryType_ == DiskUsageCategoryType::junkFiles) {
    return {{DiskUsageLocalizable::cachesSubcategory(), bytes(info_->cachesSize())},
            {DiskUsageLocalizable::downloadsSubcategory(), bytes(info_->downloadsSize())},
            {DiskUsageLocalizable::uncleanedTrashSubcategory(), bytes(info_->trashSize())}};
  }
  return {{DiskUsageCategory::subcategoryName(categoryType_), QString::number(info_->count())},
          {DiskUsageLocalizable::usedSpaceSubcategory(), bytes(info_->size())}};
}

void DiskUsageDetailedInfoVC::replaceRows(const QList<DiskUsageDetailedInfoSectionItem>& items) {
  // takeAt hands over the layout item but not its widget, so both are deleted. The widget goes
  // first because it is reached through the item; deleting just the item would leave the old row
  // in the container.
  while (QLayoutItem* old = infoStackLayout_->takeAt(0)) {
    delete old->widget();
    delete old;
  }
  // Also keeps the division below from having a zero divisor.
  if (items.isEmpty()) return;
  // The budget is divided by the number of rows, not of gaps. Three rows get 12 / 3 = 4, which
  // fills the column exactly: 3 × 24 + 2 × 4 = 80. Two rows get 6 and use 2 × 24 + 6 = 54.
  infoStackLayout_->setSpacing(qRound(kRowsSpacingBudget / items.size()));
  for (const DiskUsageDetailedInfoSectionItem& item : items)
    infoStackLayout_->addWidget(makeSectionView(item.name, item.value));
}

QWidget* DiskUsageDetailedInfoVC::makeSectionView(const QString& name, const QString& value) {
  DiskUsageDetailedInfoSectionVC row(DiskUsageDetailedInfoSectionItem{name, value});
  // Fills the labels while the controller still exists. A row made before the page has a look gets
  // none and so no text; applying a look later makes the rows again if there are figures.
  row.setStyleConfigurator(styleConfigurator_ ? styleConfigurator_->detailedInfoSectionUIConfigurator : std::nullopt);
  // The row's view outlives its controller: the column takes it.
  QWidget* rowView = row.view();
  // Must happen before returning: the local controller's destructor deletes a view that has no
  // parent.
  rowView->setParent(infoStackViewContainer_);
  // Changing a widget's parent hides it in Qt, so the row has to be shown explicitly.
  rowView->show();
  return rowView;
}

void DiskUsageDetailedInfoVC::setStyleConfigurator(std::optional<UIConfigurator> configurator) {
  styleConfigurator_ = std::move(configurator);
  applyStyleConfigurator();
}

void DiskUsageDetailedInfoVC::applyStyleConfigurator() {
  if (!styleConfigurator_) return;
  if (styleConfigurator_->actionBtnStyle) actionButton_->apply(*styleConfigurator_->actionBtnStyle);
  const HoverCustomButton::ImagesSet& images = styleConfigurator_->actionBtnImageSet;
  actionButton_->setWithImage(images.image, images.hoverImage, images.alternativeImage);
  separatorView_->setBackgroundColor(styleConfigurator_->separatorColor);
  // Labels keep text already converted with the former styles, so the new look shows once the
  // texts are converted and the rows made again.
  updateInfo();
}

void DiskUsageDetailedInfoVC::actionButtonPressed() {
  if (delegate_) delegate_->launchApp(DiskUsageCategory::rawValue(categoryType_));
}
