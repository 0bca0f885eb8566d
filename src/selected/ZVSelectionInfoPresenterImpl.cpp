/*
 * Keeps a two-part footer in step with a selection summary. The constructor sets up the view and
 * the fixed "selected" lines; after that refresh() does all the drawing, and it runs on show(), on
 * a change of the hiding option and on each notice from the summary. It decides whether the footer
 * shows, which halves are laid out, and then what they and the note say. The summary must be
 * present for the private helpers, which refresh() ensures by returning early.
 */
#include "selected/ZVSelectionInfoPresenterImpl.h"

#include <QStringList>
#include <QWidget>

#include "selected/MultyStrokeBackgroundView.h"
#include "selected/ZVFilesSizeViewControllerLocalizable.h"
#include "uikit/AttributedTextField.h"

namespace {

// Without a style the text is still shown, plain and with no styled ranges.
AttributedString styledWith(const std::shared_ptr<const AttributedStringGenerator>& style, const QString& text) {
  return style ? style->convert(text) : AttributedString{text, {}};
}

}  // namespace

ZVSelectionInfoPresenterImpl::ZVSelectionInfoPresenterImpl(ZVSelectionInfoUIConfigurator configurator)
    : configurator_(std::move(configurator)) {
  // The configurator has to be in place before loadView(), because the view reads it once, while
  // loading.
  vc_.setConfigurator(configurator_);
  vc_.loadView();

  const ZVSelectionInfoUILayoutConfigurator& layout = configurator_.layoutConfigurator;
  sizePresenter_.vc().setMinWidthConstraint(layout.leftCounterMinWidth);
  countPresenter_.vc().setMinWidthConstraint(layout.rightCounterMinWidth);
  sizePresenter_.vc().setMetrixLeadingConstraint(layout.leftContainerInfoDistance);
  sizePresenter_.vc().setStateLeadingConstraint(layout.leftContainerInfoDistance);
  countPresenter_.vc().setMetrixLeadingConstraint(layout.rightContainerInfoDistance);
  countPresenter_.vc().setStateLeadingConstraint(layout.rightContainerInfoDistance);

  const AttributedString selected =
      styledWith(configurator_.stateStyle, ZVFilesSizeViewControllerLocalizable::selectedLabel());
  sizePresenter_.setStateAttributedString(selected);
  countPresenter_.setStateAttributedString(selected);
  // There is no summary yet, so this only hides the footer.
  refresh();
}

ZVSelectionInfoPresenterImpl::~ZVSelectionInfoPresenterImpl() {
  // Our own entry already reads as gone here; drop it (and any other gone one).
  if (selectionInfo_) selectionInfo_->listeners().compact();
}

void ZVSelectionInfoPresenterImpl::setSelectionInfo(std::shared_ptr<SelectionInfo> info) {
  // Leave the old summary before dropping the pointer to it; otherwise it would go on notifying
  // this presenter for as long as it lives.
  if (selectionInfo_) selectionInfo_->listeners().remove(this);
  selectionInfo_ = std::move(info);
  if (!selectionInfo_) return;
  // The lock fails when no shared_ptr owns the presenter; the summary is then kept and drawn on
  // request, but sends no notices here.
  if (const std::shared_ptr<ZVSelectionInfoPresenterImpl> self = weak_from_this().lock()) {
    selectionInfo_->listeners().add(self);
  }
}

// setSelectionInfo() does not redraw by itself, so the refresh is needed to show the new summary.
void ZVSelectionInfoPresenterImpl::show(std::shared_ptr<SelectionInfo> info) {
  setSelectionInfo(std::move(info));
  refresh();
}

void ZVSelectionInfoPresenterImpl::setHideEmptyComponent(bool hide) {
  hideEmptyComponent_ = hide;
  refresh();
}

// Narrows the combined mode when one half would be empty: count 0 with 5000 bytes gives sizeOnly,
// and 3 items with size 0 give countOnly. When both are 0 the mode stays as it is, since refresh()
// hides the whole footer then.
SelectionInfoMode ZVSelectionInfoPresenterImpl::modeToShow() const {
  const SelectionInfoMode mode = selectionInfo_->mode();
  if (!hideEmptyComponent_ || mode != SelectionInfoMode::countAndSize) return mode;
  const int64_t count = selectionInfo_->selectedCount();
  const int64_t size = selectionInfo_->selectedSize();
  if (count == 0 && size > 0) return SelectionInfoMode::sizeOnly;
  if (size == 0 && count > 0) return SelectionInfoMode::countOnly;
  return mode;
}

void ZVSelectionInfoPresenterImpl::applyMode(SelectionInfoMode mode) {
  // Summary notices can come often; an unchanged mode leaves the halves where they are instead of
  // taking them out and putting them back.
  if (currentMode_ == mode) return;
  currentMode_ = mode;
  const bool single = mode == SelectionInfoMode::sizeOnly || mode == SelectionInfoMode::countOnly;
  vc_.setSingleViewMode(single);
  // A single half goes into the left container whichever half it is, so the right frame would
  // stand empty.
  if (vc_.rightBackground()) vc_.rightBackground()->setHidden(single);
  vc_.layout(mode, sizePresenter_.view(), countPresenter_.view());
}

void ZVSelectionInfoPresenterImpl::refresh() {
  QWidget* footer = vc_.view();
  // The steps below write into the footer's widgets, so nothing can be drawn without its view.
  if (!footer) return;
  if (!selectionInfo_) {
    footer->hide();
    return;
  }
  footer->setHidden(selectionInfo_->selectedCount() == 0 && selectionInfo_->selectedSize() == 0);
  applyMode(modeToShow());
  showSize();
  showCount();
  // An empty note also takes away the note's row and the gap above it.
  vc_.setNote(selectionInfo_->leavesOutUnread()
                  ? styledWith(configurator_.stateStyle, ZVFilesSizeViewControllerLocalizable::unreadLeftOutNote())
                  : AttributedString{});
}

void ZVSelectionInfoPresenterImpl::showSize() {
  QString number;
  QString unit;
  if (sizeConverter_) {
    const QString text = sizeConverter_(selectionInfo_->selectedSize());
    // "1.2 GB" splits into "1.2" and "GB". A text with any other number of parts, such as "1 234
    // KB", goes whole into the number field and leaves the unit empty.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() == 2) {
      number = parts[0];
      unit = parts[1];
    } else {
      number = text;
    }
  }
  sizePresenter_.setValueAttributedString(styledWith(configurator_.valueStyle, number));
  sizePresenter_.setMetrixAttributedString(styledWith(configurator_.metrixStyle, unit));
}

void ZVSelectionInfoPresenterImpl::showCount() {
  countPresenter_.setMetrixAttributedString(styledWith(configurator_.metrixStyle, selectionInfo_->countMetrix()));
  const int64_t count = selectionInfo_->selectedCount();
  // With an alternative style present, 9 is drawn in valueStyle and 10 in the alternative; without
  // one, valueStyle serves all counts.
  const bool alternative = count >= 10 && configurator_.alternativeValueStyle;
  const auto& style = alternative ? configurator_.alternativeValueStyle : configurator_.valueStyle;
  countPresenter_.setValueAttributedString(styledWith(style, compactFormatter_.format(count)));
}
