#include "shell/OverviewVolumeViewController.h"

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/StyledLineLabel.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "files/FileDisplayName.h"
#include "lists/ItemInformationRows.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "lists/WorkspaceIcons.h"
#include "scan/TopLevelItem.h"
#include "shell/RightPanelBackgroundView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/GeometricsTextMeasuring.h"
#include "uikit/ToolTipText.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kRowCount = 4;

std::shared_ptr<AttributedStringGenerator> overviewValueStyler() {
  return TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style17);
}

int naturalWidth(const AttributedString& text) {
  return int(std::ceil(
      Geometrics::sizeForWidth(text, Geometrics::kUnlimitedLength, Geometrics::kUnlimitedLength).width()));
}

std::shared_ptr<MarkupTextStyler> makeInfoStyler() {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(FigmaTextStyle::style18, FigmaColor::text_caption2_78percents, MarkupTextStyler::DefaultTag());
  styler->apply(FigmaTextStyle::style17, FigmaColor::text_main_100percents, QStringLiteral("b"));
  styler->setKern(0.1f, MarkupTextStyler::DefaultTag());
  return styler;
}

}  // namespace

OverviewVolumeViewController::OverviewVolumeViewController(QWidget* parent)
    : QWidget(parent),
      volumeInfoContainer_(new RightPanelBackgroundView(this)),
      iconImgView_(new QLabel(volumeInfoContainer_)),
      topItemNameLabel_(new StyledLineLabel(volumeInfoContainer_)),
      infoLabel_(new AttributedTextField(this)),
      infoStyler_(makeInfoStyler()),
      rowsSource_([](const TopLevelItem& entry) { return ItemInformationRows::infoParameters(entry); }) {
  for (int row = 0; row < kRowCount; ++row) {
    pLabels_.append(new AttributedTextField(volumeInfoContainer_));
    vLabels_.append(new AttributedTextField(volumeInfoContainer_));
    // Names keep their own width; values take the rest of the row and are
    // fitted to it whenever it changes.
    // Each keeps its text's height, however short the pane.
    pLabels_.last()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    vLabels_.last()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    vLabels_.last()->installEventFilter(this);
  }
  buildLayout();
  volumeInfoContainer_->setCornerRadius(kFrameRadius);
  // The hint keeps the height of its lines, however short the pane.
  QSizePolicy hintPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hintPolicy.setHeightForWidth(true);
  infoLabel_->setSizePolicy(hintPolicy);
  infoLabel_->setAttributedStringValue(
      infoStyler_->convert(NoScannedVolumeViewControllerLocalizable::clickScanButtonLabel()));
}

OverviewVolumeViewController::~OverviewVolumeViewController() = default;

void OverviewVolumeViewController::buildLayout() {
  iconImgView_->setFixedSize(kIconSize, kIconSize);
  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(8);
  rows->setVerticalSpacing(4);
  rows->setColumnStretch(1, 1);
  for (int row = 0; row < kRowCount; ++row) {
    rows->addWidget(pLabels_[row], row, 0);
    rows->addWidget(vLabels_[row], row, 1);
  }
  auto* text = new QVBoxLayout;
  text->setSpacing(10);
  text->addWidget(topItemNameLabel_);
  text->addLayout(rows);
  text->addStretch(1);
  auto* frame = new QHBoxLayout(volumeInfoContainer_);
  // Tight sides, so a date fits the value column of the narrowest pane.
  frame->setContentsMargins(16, 20, 16, 20);
  frame->setSpacing(12);
  frame->addWidget(iconImgView_, 0, Qt::AlignTop);
  frame->addLayout(text, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kSideMargin, 0, kSideMargin, kBottomMargin);
  layout->setSpacing(16);
  layout->addWidget(volumeInfoContainer_);
  layout->addWidget(infoLabel_);
  layout->addStretch(1);
}

void OverviewVolumeViewController::updateInfo(const std::shared_ptr<TopLevelItem>& entry) {
  if (!entry) return;
  const auto nameStyler = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents,
                                                               FigmaTextStyle::style31);
  const QString name = FileDisplayName::onOneLine(entry->getName());
  topItemNameLabel_->setAttributedStringValue(nameStyler->convert(MarkupTextStyler::prepareString(name)));
  topItemNameLabel_->setToolTip(ToolTipText::plain(name, *topItemNameLabel_));
  // A volume or folder entry is a folder by what it is: its path is not read,
  // since it may lie on a volume that does not answer.
  const QIcon icon = entry->isVol() || entry->isFolder() ? WorkspaceIcons::folderIcon()
                                                         : WorkspaceIcons::iconForFile(entry->getPath());
  iconImgView_->setPixmap(icon.pixmap(kIconSize, kIconSize));
  showRows(rowsSource_ ? rowsSource_(*entry) : QList<ItemParameter>());
}

void OverviewVolumeViewController::showRows(const QList<ItemParameter>& rows) {
  const auto nameStyler = TextStyleApplierGenerator::generator(FigmaColor::text_caption2_78percents,
                                                               FigmaTextStyle::style18, TextAlignment::left);
  rows_ = rows;
  const qsizetype labelCount = std::max(pLabels_.size(), vLabels_.size());
  for (qsizetype index = 0; index < labelCount; ++index) {
    AttributedTextField* nameLabel = pLabels_.value(index);
    AttributedTextField* valueLabel = vLabels_.value(index);
    if (!nameLabel || !valueLabel) continue;
    if (index >= rows.size()) {
      nameLabel->setVisible(false);
      valueLabel->setVisible(false);
      continue;
    }
    nameLabel->setVisible(true);
    valueLabel->setVisible(true);
    const AttributedString name = nameStyler->convert(MarkupTextStyler::prepareString(rows[index].name) + u':');
    nameLabel->setAttributedStringValue(name);
    nameLabel->setFixedWidth(naturalWidth(name));
    fitValue(index);
  }
}

void OverviewVolumeViewController::fitValue(qsizetype index) {
  AttributedTextField* label = vLabels_.value(index);
  if (!label || index >= rows_.size()) return;
  const ItemParameter& row = rows_[index];
  // A value may name a folder ("Where"): it shows, and tips, on one line.
  const QString line = FileDisplayName::onOneLine(row.value);
  const auto styler = overviewValueStyler();
  AttributedString value = styler->convert(MarkupTextStyler::prepareString(line));
  const int room = label->width();
  const bool tooLong = room > 0 && naturalWidth(value) > room;
  if (tooLong) {
    const QFont font = attributes(FigmaTextStyle::style17).font.value_or(label->font());
    const QString elided = QFontMetricsF(font).elidedText(line, Qt::ElideRight, room);
    value = styler->convert(MarkupTextStyler::prepareString(elided));
  }
  label->setAttributedStringValue(value);
  QString tip = tooLong ? line : QString();
  if (row.tooltip) tip = FileDisplayName::onOneLine(*row.tooltip);
  label->setToolTip(ToolTipText::plain(tip, *label));
}

bool OverviewVolumeViewController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const qsizetype index = vLabels_.indexOf(qobject_cast<AttributedTextField*>(watched));
    if (index >= 0) fitValue(index);
  }
  return QWidget::eventFilter(watched, event);
}

void OverviewVolumeViewController::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Presses on the framed area are the panel's own: passed up, they would
  // start a window move and the second click of a double click would be lost.
  if (volumeInfoContainer_->geometry().contains(event->position().toPoint())) event->accept();
  pressed(event);
}

// Qt turns the second press of a series into this event and the third into
// a plain press again, so the series is counted here, not taken from Qt.
void OverviewVolumeViewController::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void OverviewVolumeViewController::pressed(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A double click that follows the press of the same click counts once.
  const bool sameClick = clickCount_ > 0 && event->type() == QEvent::MouseButtonDblClick &&
                         event->timestamp() == lastClickTime_;
  if (sameClick) return;
  if (countClick(*event) != 2) return;
  if (volumeInfoContainer_->geometry().contains(event->position().toPoint()) && scanAction_) scanAction_();
}

int OverviewVolumeViewController::countClick(const QMouseEvent& event) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  const QPoint position = event.position().toPoint();
  const bool inSeries = clickCount_ > 0 &&
                        event.timestamp() - lastClickTime_ <= quint64(hints->mouseDoubleClickInterval()) &&
                        (position - lastClickPosition_).manhattanLength() <= hints->mouseDoubleClickDistance();
  clickCount_ = inSeries ? clickCount_ + 1 : 1;
  lastClickTime_ = event.timestamp();
  lastClickPosition_ = position;
  return clickCount_;
}
