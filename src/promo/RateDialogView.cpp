/*
 * Shows a row of stars and turns the chosen one into an action: four or more open the
 * application's store page, fewer start an e-mail to support. Hovering paints the stars up to the
 * pointer, and leaving turns them silver after a short delay. A press disables the stars until the
 * opener or the mail composer answers; ratingAnswered then either records the rating and closes
 * the window, or shows a failure text and lets the user choose again. Answers and timers may
 * arrive after the view is gone, so they hold it through a QPointer.
 */
#include "promo/RateDialogView.h"

#include "desktop/DesktopOpener.h"
#include "desktop/MailComposer.h"
#include "foundation/Bundle.h"
#include "foundation/RateDialog.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoManager.h"
#include "promo/RateStarButton.h"
#include "promo/RateWindowLocalizable.h"
#include "runtime/StringsBundle.h"
#include "uikit/ResourceImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kContentMargin = 24;
constexpr int kStarSpacing = 8;
constexpr int kLabelPixelSize = 15;
constexpr int kStatusPixelSize = 12;

QLabel* makeRateLabel(QWidget& parent, int pixelSize, QFont::Weight weight) {
  auto* label = new QLabel(&parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

// Rounded to whole milliseconds: 0.25 seconds become 250. The timer has no receiver object and
// fires even after the view is gone, so the work must check for that itself.
void scheduleOnMainQueue(double seconds, std::function<void()> work) {
  QTimer::singleShot(std::chrono::milliseconds(qRound(seconds * 1000)), std::move(work));
}

}  // namespace

RateDialogView::RateDialogView(QWidget* parent) : QWidget(parent), hoverResetScheduler_(scheduleOnMainQueue) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
  column->setSpacing(16);

  m_pDeservesLabel = makeRateLabel(*this, kLabelPixelSize, QFont::DemiBold);
  m_pDeservesLabel->setText(RateWindowLocalizable::deservesLabel(PromoManager::getAppName()));
  column->addWidget(m_pDeservesLabel);

  auto* row = new QHBoxLayout;
  row->setSpacing(kStarSpacing);
  row->addStretch();
  // The loop variable is a reference, so each new button is stored in stars_, where its place
  // gives its rating. The view owns the buttons as their parent.
  for (RateStarButton*& star : stars_) {
    star = new RateStarButton(this);
    star->setRateDialog(this);
    star->setIcon(ResourceImages::imageNamed(QStringLiteral("star_silver")));
    // Captures the pointer's value, not the loop's reference, so each button reports itself.
    connect(star, &QAbstractButton::clicked, this, [this, star] { onButtonPressed(star); });
    row->addWidget(star);
  }
  row->addStretch();
  column->addLayout(row);

  statusLabel_ = makeRateLabel(*this, kStatusPixelSize, QFont::Normal);
  statusLabel_->hide();
  column->addWidget(statusLabel_);
  column->addStretch();
}

// Numbers start at 1: starButton(1) is stars_[0], and a number out of range gives null.
RateStarButton* RateDialogView::starButton(int number) const {
  if (number < 1 || number > kStarCount) return nullptr;
  return stars_[static_cast<std::size_t>(number - 1)];
}

void RateDialogView::awakeFromNib() {
  m_nMouseEnterID = 0;
  const std::optional<QString> version = Bundle::main().bundleVersion();
  if (!version) return;
  // A view that is itself the top-level window gets no title change.
  if (QWidget* window = this->window(); window && window != this) {
    window->setWindowTitle(replaceVersionTag(window->windowTitle(), *version));
  }
  if (m_pDeservesLabel) m_pDeservesLabel->setText(replaceVersionTag(m_pDeservesLabel->text(), *version));
}

QString RateDialogView::replaceVersionTag(const QString& text, const QString& version) {
  QString replaced = text;
  return replaced.replace(QLatin1String(kVersionTag), version);
}

// The star's rating counted from 1, or 0 for null and for a button that is not in the row.
int RateDialogView::getCountStarsFromButton(const QAbstractButton* button) const {
  for (std::size_t index = 0; index < stars_.size(); ++index) {
    if (button && stars_[index] == button) return static_cast<int>(index) + 1;
  }
  return 0;
}

// With starsCount 3 the third star is gold and the fourth silver; 0 makes the whole row silver.
void RateDialogView::fillStarButton(QAbstractButton* button, int starsCount) {
  if (!button) return;
  const bool beyond = getCountStarsFromButton(button) > starsCount;
  button->setIcon(ResourceImages::imageNamed(beyond ? QStringLiteral("star_silver") : QStringLiteral("star_gold")));
}

void RateDialogView::fillStars(int count) {
  for (RateStarButton* star : stars_) fillStarButton(star, count);
}

void RateDialogView::onMouseEnteredButton(QAbstractButton* button) {
  // A new number cancels the resets still waiting from earlier exits.
  ++m_nMouseEnterID;
  fillStars(getCountStarsFromButton(button));
}

// Entering star 2 first makes the ID 1, and leaving it remembers 1. If star 3 is entered before
// the delay ends, the ID is 2 and the reset does nothing; otherwise the row turns silver. This
// keeps the stars from flashing while the pointer crosses the gap between two of them.
void RateDialogView::onMouseExitButton(QAbstractButton*) {
  const std::uint64_t exitedAt = m_nMouseEnterID;
  hoverResetScheduler_(kHoverResetDelay, [self = QPointer<RateDialogView>(this), exitedAt] {
    if (self && self->m_nMouseEnterID == exitedAt) self->fillStars(0);
  });
}

void RateDialogView::onButtonPressed(QAbstractButton* sender) {
  if (!sender) return;
  if (getCountStarsFromButton(sender) < 4) {
    onRatedBad();
  } else {
    onRatedGood();
  }
}

void RateDialogView::onRatedGood() {
  setChoosing(false);
  auto answered = [self = QPointer<RateDialogView>(this)](bool opened) {
    if (self) self->ratingAnswered(opened, RateWindowLocalizable::storePageNotOpened());
  };
  const std::optional<QUrl> storePage = SiteAddresses::webAddress(SiteAddresses::kAppStorePageKey);
  if (!storePage) {
    // No page to open: answered from the event loop like the opener.
    QTimer::singleShot(0, this, [answered] { answered(false); });
    return;
  }
  DesktopOpener::open(*storePage, answered);
}

void RateDialogView::onRatedBad() {
  setChoosing(false);
  // Without a configured support address the composer refuses at once.
  MailComposer::compose(SiteAddresses::supportEmailAddress().value_or(QString()), concernSubject(), concernBody(),
                        [self = QPointer<RateDialogView>(this)](bool opened) {
                          if (self) self->ratingAnswered(opened, RateWindowLocalizable::mailNotOpened());
                        });
}

QString RateDialogView::concernSubject() { return RateWindowLocalizable::concernSubject(PromoManager::getAppName()); }

QString RateDialogView::concernBody() {
  // The last line names the operating system as its distribution gives it.
  QString body = StringsBundle::filledFormat(
      QStringLiteral("\n\nSent from:%@ v#appversion#\n#bundleidentifier#\n#osversion#\n"), {PromoManager::getAppName()});
  // A missing version leaves just "v" at the end of that line.
  body.replace(QLatin1String("#appversion#"), Bundle::main().bundleVersion().value_or(QString()));
  body.replace(QLatin1String("#bundleidentifier#"), PromoManager::bundleIdentifier());
  body.replace(QLatin1String("#osversion#"), QSysInfo::prettyProductName());
  return body;
}

void RateDialogView::ratingAnswered(bool opened, const QString& failureText) {
  // The stars come back first, for success and failure alike, so that a failed attempt can be
  // repeated.
  setChoosing(true);
  if (!opened) {
    statusLabel_->setText(failureText);
    statusLabel_->show();
    return;
  }
  statusLabel_->clear();
  statusLabel_->hide();
  // Reached for good and bad ratings alike, but only when the store page or the mail program was
  // reported as opened.
  RateDialog::onUserRate();
  if (QWidget* window = this->window()) window->close();
}

void RateDialogView::setChoosing(bool choosing) {
  // One choice at a time: a second press while the first is being opened
  // would send twice.
  for (RateStarButton* star : stars_) star->setEnabled(choosing);
}
