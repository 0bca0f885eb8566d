/*
 * Builds a column of checkboxes, two description texts and two separators, and ties each checkbox
 * to one RateDialog setting. Data goes two ways: updateData copies the settings into the boxes,
 * and a click runs a member function that writes the box's state back. The view keeps no copy of
 * the settings, so a change made elsewhere shows only after the next updateData. Two of the
 * actions also post a notification once the setting is stored.
 */
#include "windows/PreferencesGeneralView.h"

#include "analytics/AnalyticsNotificationsManager.h"
#include "appstyle/AttributedStringLayout.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/SeparatorView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "foundation/RateDialog.h"
#include "lists/AllowRemovingHiddenFilesChanged.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ZVTextViewContainer.h"
#include "windows/PreferencesCheckboxButton.h"
#include "windows/PreferencesLocalizable.h"
#include "windows/ZVAboutLinks.h"

#include <QVBoxLayout>

namespace {

constexpr int kRowSpacing = 16;
constexpr int kMargin = 32;
// The description's lines: style 24's line height of 16 plus 4 between lines.
constexpr double kDescriptionLineHeight = 20.0;

bool isTicked(const PreferencesCheckboxButton& box) { return box.checkState() == Qt::Checked; }

}  // namespace

// The order of the addWidget calls is the order on screen. The setUp methods and hideUnofferedRows
// use the member pointers, so they must run after every widget has been made.
PreferencesGeneralView::PreferencesGeneralView(QWidget* parent) : QWidget(parent) {
  // Must be installed first, because addCheckbox reaches it through layout().
  auto* layout = new QVBoxLayout(this);
  // The top margin is 32 - 8 = 24; the other three sides get 32.
  layout->setContentsMargins(kMargin, kMargin - 8, kMargin, kMargin);
  layout->setSpacing(kRowSpacing);
  playSoundBySelectionCheckbox_ = addCheckbox(&PreferencesGeneralView::playSoundBySelectionChanged);
  playSoundOnTheFinishOfScanningCheckbox_ =
      addCheckbox(&PreferencesGeneralView::playSoundOnTheFinishOfScanningChanged);
  showHintForSelectedItemCheckbox_ = addCheckbox(&PreferencesGeneralView::showHintForSelectedItemChanged);
  regularHintCheckbox_ = addCheckbox(&PreferencesGeneralView::regularHintChanged);
  separatorView_ = new SeparatorView(this);
  separatorView_->setFixedHeight(1);
  layout->addWidget(separatorView_);
  sendAnonymousDataCheckbox_ = addCheckbox(&PreferencesGeneralView::sendAnonymousDataChanged);
  sendAnonymousDataTextView_ = new ZVTextViewContainer(this);
  layout->addWidget(sendAnonymousDataTextView_);
  separatorView1_ = new SeparatorView(this);
  separatorView1_->setFixedHeight(1);
  layout->addWidget(separatorView1_);
  allowRemovingHiddenFiles_ = addCheckbox(&PreferencesGeneralView::onAllowRemovingHiddenFilesPressed);
  allowRemovingHiddenFilesWarningLabel_ = new AttributedTextField(this);
  layout->addWidget(allowRemovingHiddenFilesWarningLabel_);
  layout->addStretch(1);

  setUpSendAnonymousDataText();
  setUpCheckboxTitles();
  hideUnofferedRows();
  setUpWarningLabel();
}

// Appends a box to the end of the layout and connects its click to the given member function. Qt
// emits clicked after the box has changed state, so the action reads the new value. It isn't
// emitted by setCheckState, which lets updateData fill the boxes without writing the settings
// back.
PreferencesCheckboxButton* PreferencesGeneralView::addCheckbox(void (PreferencesGeneralView::*action)()) {
  auto* box = new PreferencesCheckboxButton(this);
  layout()->addWidget(box);
  connect(box, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
  return box;
}

// Gives the styler a base paragraph and text style, then a link for the "link" tag, and only then
// converts the markup. The tag name must match the <link> tags in the text, translations included.
// Without a privacy policy address no link is set.
void PreferencesGeneralView::setUpSendAnonymousDataText() {
  MarkupTextStyler styler;
  ParagraphStyle paragraph = TextStyleApplierGenerator::paragraphStyle(TextAlignment::left, kDescriptionLineHeight,
                                                                       LineBreakMode::byWordWrapping);
  styler.setParagraphStyle(paragraph, MarkupTextStyler::DefaultTag());
  styler.apply(FigmaTextStyle::style24, FigmaColor::text_callout_56percents);
  // "Learn More." links only when the maker's site is configured.
  if (const std::optional<QUrl> privacyPolicy = ZVAboutLinks::privacyPolicy().url()) {
    styler.setLink(*privacyPolicy, QStringLiteral("link"));
  }
  const AttributedString text = styler.convertString(PreferencesLocalizable::sendAnnonymousDescription());
  sendAnonymousDataTextView_->setText(*AttributedStringLayout::textDocument(text));
}

// All boxes share one text style. A box left out of this list would have no attributed title and
// would paint as a plain QCheckBox without text.
void PreferencesGeneralView::setUpCheckboxTitles() {
  const auto generator = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style29);
  const std::pair<PreferencesCheckboxButton*, QString> titles[] = {
      {playSoundBySelectionCheckbox_, PreferencesLocalizable::checkboxTitlePlaySoundBySelection()},
      {playSoundOnTheFinishOfScanningCheckbox_, PreferencesLocalizable::checkboxTitlePlaySoundOnTheFinishOfScanning()},
      {showHintForSelectedItemCheckbox_, PreferencesLocalizable::checkboxTitleShowHintForSelectedItems()},
      {regularHintCheckbox_, PreferencesLocalizable::checkboxTitleRegularHint()},
      {sendAnonymousDataCheckbox_, PreferencesLocalizable::checkboxTitleSendAnnonymousData()},
      {allowRemovingHiddenFiles_, PreferencesLocalizable::allowRemovingHiddenFiles()},
  };
  for (const auto& [box, title] : titles) box->setAttributedTitle(generator->convert(title));
}

// Uses the colour and text style of the anonymous-data description, but doesn't ask for its
// 20-point line height.
void PreferencesGeneralView::setUpWarningLabel() {
  const auto generator =
      TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents, FigmaTextStyle::style24);
  allowRemovingHiddenFilesWarningLabel_->setAttributedStringValue(
      generator->convert(PreferencesLocalizable::allowRemovingHiddenFilesWarning()));
}

// An explicitly hidden child stays hidden when its parent is shown, and the layout gives it no
// space, so no gap is left. The second separator stays visible and divides the hint rows from the
// hidden-files row.
void PreferencesGeneralView::hideUnofferedRows() {
  for (QWidget* view :
       std::initializer_list<QWidget*>{separatorView_, sendAnonymousDataTextView_, sendAnonymousDataCheckbox_}) {
    view->setHidden(true);
  }
}

// Each setting is a bool, so a box is set to ticked or unticked here, never to the mixed state. A
// new checkbox needs a line in this list as well as in setUpCheckboxTitles.
void PreferencesGeneralView::updateData() {
  const std::pair<PreferencesCheckboxButton*, bool> states[] = {
      {playSoundBySelectionCheckbox_, RateDialog::playSoundBySelection()},
      {playSoundOnTheFinishOfScanningCheckbox_, RateDialog::playSoundOnTheFinishOfScanning()},
      {showHintForSelectedItemCheckbox_, RateDialog::showHintForSelectedItem()},
      {regularHintCheckbox_, RateDialog::showRegularHint()},
      {sendAnonymousDataCheckbox_, RateDialog::sendAnonymousData()},
      {allowRemovingHiddenFiles_, RateDialog::allowRemovingHiddenFiles()},
  };
  for (const auto& [box, on] : states) box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A click on an unticked box has already made it Checked when this runs, so true is stored. The
// other actions work the same way.
void PreferencesGeneralView::playSoundBySelectionChanged() {
  RateDialog::setPlaySoundBySelection(isTicked(*playSoundBySelectionCheckbox_));
}

void PreferencesGeneralView::playSoundOnTheFinishOfScanningChanged() {
  RateDialog::setPlaySoundOnTheFinishOfScanning(isTicked(*playSoundOnTheFinishOfScanningCheckbox_));
}

void PreferencesGeneralView::showHintForSelectedItemChanged() {
  RateDialog::setShowHintForSelectedItem(isTicked(*showHintForSelectedItemCheckbox_));
}

void PreferencesGeneralView::regularHintChanged() {
  RateDialog::setShowRegularHint(isTicked(*regularHintCheckbox_));
}

void PreferencesGeneralView::sendAnonymousDataChanged() {
  RateDialog::setSendAnonymousData(isTicked(*sendAnonymousDataCheckbox_));
  // Asks the setting rather than the box, so the notification follows what was really stored.
  // Ticking the box posts nothing.
  if (!RateDialog::sendAnonymousData()) {
    NotificationCenter::defaultCenter().post(AnalyticsNotificationsManager::analyticsSendingWasDisabledNotificationName());
  }
}

void PreferencesGeneralView::onAllowRemovingHiddenFilesPressed() {
  // Stored before the post, so that an observer reading the setting in response finds the new
  // value.
  RateDialog::setAllowRemovingHiddenFiles(isTicked(*allowRemovingHiddenFiles_));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAllowRemovingHiddenFilesChanged));
}
